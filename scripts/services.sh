# SPDX-License-Identifier: GPL-3.0-or-later
# Private sound server and printer for the tests: sourced by test.sh.
# Both live in a folder of their own and leave the machine's setup alone.
# Each start_ function returns 1, after printing the service's log, when the
# service did not come up; the caller decides whether the run goes on.

SERVICES_DIR=""
PULSE_PID=""
PULSE_KEEP_PID=""
CUPSD_PID=""

services_init() {
    SERVICES_DIR=$(mktemp -d /tmp/sothmira-services.XXXXXX)
    chmod 755 "$SERVICES_DIR"
}

start_pulse() {
    local rt="$SERVICES_DIR/pulse"
    mkdir -p -m 700 "$rt"
    export PULSE_RUNTIME_PATH="$rt" PULSE_SERVER="unix:$rt/native"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target="file:$rt/log" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$rt/native" \
        -L "module-null-sink sink_name=ci_null" -L module-always-sink >"$rt/output" 2>&1 &
    PULSE_PID=$!
    local tries=0
    until pactl info >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$PULSE_PID" 2>/dev/null; then
            echo "services: the sound server did not start; what it said:" >&2
            cat "$rt/output" "$rt/log" >&2 2>/dev/null || true
            unset PULSE_SERVER
            return 1
        fi
        sleep 0.1
    done
    # A stream kept open holds the null sink's latency low; without it a new
    # stream can stall for seconds.
    pacat --raw --latency-msec=30 --volume=0 /dev/zero >/dev/null 2>&1 &
    PULSE_KEEP_PID=$!
    tries=0
    while [ $tries -lt 50 ]; do
        lat=$(pactl list sinks 2>/dev/null | sed -n 's/.*Latency: \([0-9]*\) usec.*/\1/p' | head -n 1)
        if [ -n "$lat" ] && [ "$lat" -lt 50000 ]; then break; fi
        tries=$((tries + 1))
        sleep 0.1
    done
    export SOTHMIRA_TEST_PULSE=1
}

start_cups() {
    local root="$SERVICES_DIR/cups"
    mkdir -p "$root/etc/ppd" "$root/spool/tmp" "$root/cache" "$root/state/certs" "$root/log" "$root/out"
    chmod -R 755 "$root"
    chmod 1777 "$root/out" "$root/spool/tmp"
    chown -R root:lp "$root/spool" "$root/cache" "$root/state" 2>/dev/null || true
    chmod 770 "$root/spool"
    cat > "$root/etc/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
User lp
Group lp
SystemGroup root
CONF
    cat > "$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    /usr/sbin/cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" >/dev/null 2>&1 &
    CUPSD_PID=$!
    export CUPS_SERVER="$root/cups.sock"
    local tries=0
    until lpstat -r 2>/dev/null | grep -q 'is running'; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ] || ! kill -0 "$CUPSD_PID" 2>/dev/null; then
            echo "services: the print server did not start; its log:" >&2
            cat "$root/log/error_log" >&2 2>/dev/null || true
            unset CUPS_SERVER
            return 1
        fi
        sleep 0.05
    done
    local ppd=""
    for candidate in lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd drv:///cupsfilters.drv/pdf.ppd; do
        if lpadmin -p Test -E -v "file://$root/out/out.pdf" -m "$candidate" 2>/dev/null; then
            ppd=$candidate
            break
        fi
    done
    if [ -z "$ppd" ]; then
        echo "services: no PDF printer driver" >&2
        return 1
    fi
    lpadmin -d Test
    export SOTHMIRA_TEST_CUPS=1 SOTHMIRA_TEST_PRINT_OUTPUT="$root/out/out.pdf"
}

stop_services() {
    for pid in "$PULSE_KEEP_PID" "$PULSE_PID" "$CUPSD_PID"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    PULSE_KEEP_PID="" PULSE_PID="" CUPSD_PID=""
    [ -n "$SERVICES_DIR" ] && rm -rf "$SERVICES_DIR"
    SERVICES_DIR=""
}
