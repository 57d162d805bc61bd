#!/bin/sh
# A file-size limit set in the shell (ulimit -f) is a write error like a full
# disk: the run reads its stored game without saving and ends as it would,
# never by SIGXFSZ; the store is left as it was. Its output goes to a pipe,
# which no file-size limit binds.
#   file_size_limit.sh ZARNOK-SIM
set -u
sim=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'frames 5\n' > "$dir/frames.txt"
"$sim" --script "$dir/frames.txt" --data-dir "$dir/store" >/dev/null 2>&1 || fail "no store to start from"
cp "$dir/store/prefs.sqlite3" "$dir/before.sqlite3"
for limit in 0 4; do
  out=$(sh -c 'ulimit -f "$1"; shift; exec "$@"' sh "$limit" "$sim" --script "$dir/frames.txt" --data-dir "$dir/store" 2>&1)
  rc=$?
  [ $rc -eq 0 ] || fail "ulimit -f $limit: zarnok-sim ended with rc $rc: $out"
  cmp -s "$dir/store/prefs.sqlite3" "$dir/before.sqlite3" || fail "ulimit -f $limit: the store changed"
  [ ! -e "$dir/store/prefs.sqlite3-journal" ] || fail "ulimit -f $limit: a journal was left"
done
# A new store under the limit: nothing can be kept, the run still ends well.
out=$(sh -c 'ulimit -f 0; exec "$@"' sh "$sim" --script "$dir/frames.txt" --data-dir "$dir/new" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "a new store under ulimit -f 0: rc $rc: $out"
echo "a file-size limit is a write error"
