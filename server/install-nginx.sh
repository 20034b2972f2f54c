#!/bin/sh
# Makes the system's nginx (Debian's package and unit) serve an Orvin document tree: writes
# /etc/nginx/nginx.conf from nginx/orvin-tree.conf.in as the whole configuration, so the crowd
# settings hold and Debian's default site, which would answer other host names with 404, is no
# longer included. Debian's own file is kept once as nginx.conf.debian. Listens on port 80 of every
# address as the default server, and with TLS_CERTIFICATE and TLS_KEY on port 443 as well; checks
# the configuration, then reloads nginx (or starts it) when systemd runs.
# Usage: [TLS_CERTIFICATE=PEM TLS_KEY=PEM] install-nginx.sh HOST_NAME TREE
set -eu

if [ $# -ne 2 ]; then
    echo "usage: [TLS_CERTIFICATE=PEM TLS_KEY=PEM] install-nginx.sh HOST_NAME TREE" >&2
    exit 2
fi
case $1 in '' | *[!A-Za-z0-9.-]*) echo "install-nginx.sh: not a host name: $1" >&2; exit 2 ;; esac
[ -d "$2" ] || { echo "install-nginx.sh: no such tree: $2" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$2" && pwd)
etc=/etc/nginx

listen="listen 80 default_server backlog=4096; listen [::]:80 default_server backlog=4096;"
tls=""
if [ -n "${TLS_CERTIFICATE:-}" ]; then
    tls="listen 443 ssl default_server backlog=4096; listen [::]:443 ssl default_server backlog=4096;"
    tls="$tls ssl_certificate $TLS_CERTIFICATE; ssl_certificate_key $TLS_KEY;"
fi

[ -e "$etc/nginx.conf.debian" ] || cp -p "$etc/nginx.conf" "$etc/nginx.conf.debian"
sed -e "s|@USER_LINE@|user www-data;|" -e "s|@TLS@|$tls|" -e "s|@WORKERS@|auto|" \
    -e "s|@PID_FILE@|/run/nginx.pid|" -e "s|@LOG_DIR@|/var/log/nginx|g" \
    -e "s|@TEMP_DIR@|/var/lib/nginx|g" -e "s|@TREE@|$tree|g" -e "s|@SERVER_NAME@|$1|" \
    -e "s|@LISTEN@|$listen|" \
    "$here/nginx/orvin-tree.conf.in" >"$etc/nginx.conf.orvin"
mv "$etc/nginx.conf.orvin" "$etc/nginx.conf"
nginx -t -q
if [ -d /run/systemd/system ]; then
    systemctl enable --quiet nginx
    systemctl reload-or-restart nginx
fi
echo "install-nginx.sh: $etc/nginx.conf serves $tree as $1 (Debian's file: $etc/nginx.conf.debian)"
