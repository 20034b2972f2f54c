#!/bin/sh
# Serves an Orvin document tree with nginx on 127.0.0.1:PORT, in the foreground (for tests and local
# use). The run folder holds the generated config, pid file, temp paths and, unless LOGDIR is given,
# the logs; with LOGDIR everything goes there. With TLS_PORT, TLS_CERTIFICATE and TLS_KEY set it
# serves the same tree over https on 127.0.0.1:TLS_PORT too. WORKERS sets the number of worker
# processes (one a core by default). Stop it with SIGTERM or SIGQUIT to the printed pid.
set -eu

usage() {
    echo "usage: [WORKERS=N] serve.sh TREE PORT [LOGDIR]" >&2
    exit 2
}
[ $# -ge 2 ] && [ $# -le 3 ] || usage
[ -d "$1" ] || { echo "serve.sh: no such tree: $1" >&2; exit 1; }
case $2 in '' | *[!0-9]*) usage ;; esac
workers=${WORKERS:-auto}
case $workers in auto | [1-9] | [1-9][0-9] | [1-9][0-9][0-9]) ;; *) usage ;; esac

here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$1" && pwd)
port=$2
if [ $# -eq 3 ]; then
    mkdir -p "$3"
    run_dir=$(cd "$3" && pwd)
else
    run_dir=$(mktemp -d "${TMPDIR:-/tmp}/orvin-nginx.XXXXXX")
fi
mkdir -p "$run_dir/temp"

# As root the workers drop to nobody; keep that whenever nobody can read the tree, and fall back to
# root workers only for a tree in a private folder (such as a build folder under /root).
user_line=""
if [ "$(id -u)" -eq 0 ]; then
    if runuser -u nobody -- test -r "$tree/index.html" 2>/dev/null; then
        user_line="user nobody nogroup;"
    else
        user_line="user root;"
        echo "serve.sh: $tree is not readable by nobody; nginx workers run as root" >&2
    fi
fi

# Each worker holds up to 8,192 descriptors (worker_rlimit_nofile); where the hard limit is lower,
# nginx cannot raise its own, so take what the hard limit allows.
ulimit -n 8192 2>/dev/null || ulimit -n "$(ulimit -H -n)" 2>/dev/null || true

tls=""
if [ -n "${TLS_PORT:-}" ]; then
    tls="listen 127.0.0.1:$TLS_PORT ssl; ssl_certificate $TLS_CERTIFICATE; ssl_certificate_key $TLS_KEY;"
fi

sed -e "s|@USER_LINE@|$user_line|" -e "s|@TLS@|$tls|" -e "s|@WORKERS@|$workers|" \
    -e "s|@PID_FILE@|$run_dir/nginx.pid|" -e "s|@LOG_DIR@|$run_dir|g" \
    -e "s|@TEMP_DIR@|$run_dir/temp|g" -e "s|@TREE@|$tree|g" -e "s|@SERVER_NAME@|_|" \
    -e "s|@LISTEN@|listen 127.0.0.1:$port backlog=4096;|" \
    "$here/nginx/orvin-tree.conf.in" >"$run_dir/nginx.conf"

echo "serve.sh: http://127.0.0.1:$port/${TLS_PORT:+ and https://127.0.0.1:$TLS_PORT/} from $tree, logs in $run_dir" >&2
exec nginx -g 'daemon off;' -p "$run_dir/" -c "$run_dir/nginx.conf" -e "$run_dir/error.log"
