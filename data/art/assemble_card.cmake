# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Puts one card together from the shared frame, palette and parts and the
# card's own drawing:
#   cmake -DFRAME=frame.svg -DDEFS="palette.svg|parts.svg" -DCARD=card.svg
#         -DNUMERAL=XIV -DNAME=GEB -DOUTPUT=out.svg -P assemble_card.cmake

# What lies inside a file's root <svg> element.
function(svg_content file out)
    file(READ "${file}" text)
    string(REGEX MATCH "<svg[^>]*>" open "${text}")
    if(NOT open)
        message(FATAL_ERROR "${file}: no <svg> element")
    endif()
    string(FIND "${text}" "${open}" begin)
    string(LENGTH "${open}" length)
    math(EXPR begin "${begin} + ${length}")
    string(FIND "${text}" "</svg>" end REVERSE)
    if(end LESS begin)
        message(FATAL_ERROR "${file}: no </svg>")
    endif()
    math(EXPR length "${end} - ${begin}")
    string(SUBSTRING "${text}" ${begin} ${length} content)
    set(${out} "${content}" PARENT_SCOPE)
endfunction()

foreach(var FRAME DEFS CARD NUMERAL NAME OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "assemble_card.cmake: ${var} not given")
    endif()
endforeach()

set(defs "")
string(REPLACE "|" ";" DEFS "${DEFS}")
foreach(file IN LISTS DEFS)
    svg_content("${file}" part)
    string(APPEND defs "${part}")
endforeach()
svg_content("${CARD}" figure)

file(READ "${FRAME}" card)
string(REPLACE "<!--@DEFS@-->" "${defs}" card "${card}")
string(REPLACE "<!--@FIGURE@-->" "<g id=\"figure\">${figure}</g>" card "${card}")
string(REPLACE "@NUMERAL@" "${NUMERAL}" card "${card}")
string(REPLACE "@NAME@" "${NAME}" card "${card}")
file(WRITE "${OUTPUT}" "${card}")
