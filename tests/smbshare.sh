#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A school's Samba share for the tests: PLACE/partage served by an smbd of its own in a network of
# its own (run under `unshare --net`, as root), mounted COUNT times with smbnetfs, each a client of
# its own, at PLACE/monte-N (the share is PLACE/monte-N/127.0.0.1/classe). Says "ready" once every
# mount answers, and stops everything once its input closes.
set -uo pipefail
place=$1
count=$2

ip link set lo up
mkdir -p "$place"/{partage,samba/private,samba/lock,samba/state,samba/cache,samba/pid}
cat > "$place/samba/smb.conf" <<CONF
[global]
  workgroup = WORKGROUP
  server role = standalone server
  interfaces = lo
  bind interfaces only = yes
  private dir = $place/samba/private
  lock directory = $place/samba/lock
  state directory = $place/samba/state
  cache directory = $place/samba/cache
  pid directory = $place/samba/pid
  ncalrpc dir = $place/samba/ncalrpc
  log file = $place/samba/log.%m
  map to guest = Bad User
  disable spoolss = yes
  load printers = no
[classe]
  path = $place/partage
  read only = no
  guest ok = yes
  force user = root
CONF
# In a session of its own, as it makes by itself: it ends its process group when it stops.
smbd --foreground --configfile="$place/samba/smb.conf" \
  > "$place/samba/smbd.log" 2>&1 &
server=$!

clients=()
for n in $(seq "$count"); do
  home="$place/client-$n"
  mkdir -p "$home/.smb" "$place/monte-$n"
  printf 'auth "guest" ""\nsmb_query_browsers "false"\n' > "$home/.smb/smbnetfs.conf"
  chmod 600 "$home/.smb/smbnetfs.conf"
  cp "$place/samba/smb.conf" "$home/.smb/smb.conf"
  HOME=$home smbnetfs "$place/monte-$n" -f -o "config=$home/.smb/smbnetfs.conf" \
    > "$home/smbnetfs.log" 2>&1 &
  clients+=($!)
done

answering() {
  for n in $(seq "$count"); do
    ls "$place/monte-$n/127.0.0.1/classe" > /dev/null 2>&1 || return 1
  done
}
for _ in $(seq 100); do
  answering && break
  sleep 0.1
done
if answering; then echo ready; else echo "no answer"; fi

cat > /dev/null
for n in $(seq "$count"); do
  fusermount3 -u "$place/monte-$n" 2> /dev/null
done
kill "${clients[@]}" "$server" 2> /dev/null
wait
