#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private sound server in a folder of its own, for the tests: PulseAudio,
# or PipeWire with pipewire-pulse and WirePlumber as a GNOME desktop runs
# it. Clients reach either through PULSE_SERVER=unix:FOLDER/native; the
# server plays into a null sink "ci_null", recorded at "ci_null.monitor".
#
#   sound-server.sh start pulseaudio|pipewire FOLDER   start it (FOLDER is made)
#   sound-server.sh stop FOLDER                        end it, as a crash would
#   sound-server.sh restart FOLDER                     end it and start it again
#   sound-server.sh sink FOLDER NAME                   add another null sink
#   sound-server.sh unsink FOLDER NAME                 take that sink away
#
# Ending PipeWire's server ends pipewire-pulse, the piece the clients talk to,
# as `systemctl --user restart pipewire-pulse` does; the graph under it stays.
set -euo pipefail

command=${1:?usage: sound-server.sh start KIND FOLDER | stop FOLDER | restart FOLDER | sink FOLDER NAME | unsink FOLDER NAME}
shift

folder_of() {
    mkdir -p -m 700 "$1"
    cd "$1" && pwd
}

wait_for_server() {
    local folder=$1 tries=0
    until PULSE_SERVER="unix:$folder/native" pactl info >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ]; then
            echo "sound-server: the server in $folder did not start; what it said:" >&2
            cat "$folder"/*.log >&2 2>/dev/null || true
            return 1
        fi
        sleep 0.05
    done
}

# The null sink, its latency held low by a stream kept open on it: without
# that a new stream can stall for seconds on an idle null sink.
add_sink() {
    local folder=$1 name=$2
    PULSE_SERVER="unix:$folder/native" pactl load-module module-null-sink "sink_name=$name" >"$folder/module-$name"
    PULSE_SERVER="unix:$folder/native" pacat --raw --latency-msec=30 --volume=0 --device="$name" /dev/zero \
        >/dev/null 2>&1 &
    echo $! >"$folder/keep-$name.pid"
    local tries=0 latency
    while [ $tries -lt 40 ]; do
        latency=$(PULSE_SERVER="unix:$folder/native" pactl list sinks 2>/dev/null |
            awk -v sink="$name" '/^\tName: /{current=$2} current==sink && /Latency: /{print $2; exit}')
        if [ -n "$latency" ] && [ "$latency" -lt 50000 ] && [ "$latency" -gt 0 ]; then break; fi
        tries=$((tries + 1))
        sleep 0.05
    done
}

start_pulseaudio() {
    local folder=$1
    PULSE_RUNTIME_PATH="$folder/pulse-runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --log-target="file:$folder/server.log" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$folder/native" \
        -L module-always-sink >"$folder/output.log" 2>&1 &
    echo $! >"$folder/server.pid"
}

start_pipewire() {
    local folder=$1
    local runtime="$folder/runtime"
    mkdir -p -m 700 "$runtime"
    # Every socket in the folder: whatever the caller's own sound server
    # settings say (PulseAudio's runtime folder, a server to reach) is not
    # this server's.
    unset PULSE_RUNTIME_PATH PULSE_SERVER PIPEWIRE_REMOTE
    export PIPEWIRE_RUNTIME_DIR="$runtime"
    if [ ! -f "$folder/graph.pid" ]; then
        # The graph and its session manager run once; they talk over a
        # session bus of their own.
        dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$folder/bus-address" 4>"$folder/bus.pid"
        local bus
        bus=$(cat "$folder/bus-address")
        (
            export XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS="$bus"
            pipewire >"$folder/pipewire.log" 2>&1 &
            echo $! >"$folder/graph.pid"
            sleep 0.3
            wireplumber >"$folder/wireplumber.log" 2>&1 &
            echo $! >"$folder/session.pid"
        )
    fi
    (
        export XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS
        DBUS_SESSION_BUS_ADDRESS=$(cat "$folder/bus-address")
        pipewire-pulse >"$folder/server.log" 2>&1 &
        echo $! >"$folder/server.pid"
    )
    ln -sfn "$runtime/pulse/native" "$folder/native"
}

start() {
    local kind=$1 folder
    folder=$(folder_of "$2")
    echo "$kind" >"$folder/kind"
    case "$kind" in
        pulseaudio) start_pulseaudio "$folder" ;;
        pipewire) start_pipewire "$folder" ;;
        *)
            echo "sound-server: no such server: $kind" >&2
            return 2
            ;;
    esac
    wait_for_server "$folder"
    add_sink "$folder" ci_null
    PULSE_SERVER="unix:$folder/native" pactl set-default-sink ci_null
}

end_pid() {
    local file=$1
    [ -f "$file" ] || return 0
    kill -9 "$(cat "$file")" 2>/dev/null || true
    rm -f "$file"
}

stop() {
    local folder=$1 keep
    for keep in "$folder"/keep-*.pid; do
        end_pid "$keep"
    done
    end_pid "$folder/server.pid"
    # Until the old socket is gone, a client would find it and fail.
    local tries=0
    while PULSE_SERVER="unix:$folder/native" pactl info >/dev/null 2>&1 && [ $tries -lt 100 ]; do
        tries=$((tries + 1))
        sleep 0.02
    done
}

stop_all() {
    local folder=$1
    stop "$folder"
    end_pid "$folder/session.pid"
    end_pid "$folder/graph.pid"
    end_pid "$folder/bus.pid"
}

case "$command" in
    start) start "$1" "$2" ;;
    stop) stop "$(folder_of "$1")" ;;
    stop-all) stop_all "$(folder_of "$1")" ;;
    restart)
        folder=$(folder_of "$1")
        stop "$folder"
        start "$(cat "$folder/kind")" "$folder"
        ;;
    sink) add_sink "$(folder_of "$1")" "$2" ;;
    unsink)
        folder=$(folder_of "$1")
        end_pid "$folder/keep-$2.pid"
        PULSE_SERVER="unix:$folder/native" pactl unload-module "$(cat "$folder/module-$2")"
        ;;
    *)
        echo "sound-server: no such command: $command" >&2
        exit 2
        ;;
esac
