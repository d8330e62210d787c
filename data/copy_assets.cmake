# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the data files (everything but programs) from one build folder to another.
file(GLOB entries LIST_DIRECTORIES true "${FROM}/*")
foreach(entry IN LISTS entries)
    get_filename_component(name "${entry}" NAME)
    if(IS_DIRECTORY "${entry}")
        file(COPY "${entry}" DESTINATION "${TO}")
    elseif(name MATCHES "\\.(GIF|gif|mp3|ani|cur|acs|png|svg|data)$")
        file(COPY "${entry}" DESTINATION "${TO}")
    endif()
endforeach()
