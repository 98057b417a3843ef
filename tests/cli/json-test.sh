#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every command's --json output is one JSON document that python3's own parser reads, with
# names and data that hold quotes, line ends, separators and non-ASCII text, and the
# values come back as the JSON types they are (numbers, lists, strings).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tqbase=$root/scripts/tqbase.sh
export LANG=C.UTF-8
key="HKCU\\Software\\TQBaseTest-json-$$"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
trap '"$tqbase" reg delete-tree "$key" >/dev/null 2>&1' EXIT

# Runs tqbase with the arguments; the output must parse, the exit code be the expected one.
# Leaves the output in $doc for further checks.
doc=
expect_json() {
    local expected=$1; shift
    local rc
    doc=$("$tqbase" "$@" 2>/tmp/tqbase-json-err.$$); rc=$?
    [ $rc -eq "$expected" ] || fail "$*: exit code $rc, expected $expected ($(cat /tmp/tqbase-json-err.$$))"
    python3 -m json.tool <<<"$doc" >/dev/null 2>&1 || fail "$*: output is not JSON: $doc"
}
# Evaluates a python expression over the document `d`; it must be true.
expect_py() {
    local doc=$1 expression=$2
    python3 -c "import json,sys; d=json.loads(sys.stdin.read()); sys.exit(0 if ($expression) else 1)" <<<"$doc" ||
        fail "not true: $expression in $doc"
}

expect_json 0 --json --version
expect_py "$doc" 'd["library"] == "TQBase" and len(d["version"].split(".")) == 4'

expect_json 0 reg set --json "$key" 'a = "b"' sz $'line\nSub\\ 中文'
expect_py "$doc" 'd["written"] is True'
expect_json 0 --json reg set "$key" big REG_QWORD 18446744073709551615
expect_json 0 --json reg set "$key" list multi_sz one 'two words'
expect_json 0 --json reg set "$key" bytes binary 01ff
expect_json 0 --json reg set "$key" num dword 7
expect_json 0 --json reg set "$key\\Sub" x sz y

expect_json 0 --json reg get "$key" 'a = "b"'
expect_py "$doc" $'d["name"] == \'a = "b"\' and d["type"] == "sz" and d["data"] == "line\\nSub\\\\ 中文"'
expect_json 0 reg list --json "$key"
expect_py "$doc" 'd["subkeys"] == ["Sub"] and len(d["values"]) == 5'
expect_py "$doc" '{v["name"]: v["data"] for v in d["values"]}["big"] == 18446744073709551615'
expect_py "$doc" '{v["name"]: v["data"] for v in d["values"]}["list"] == ["one", "two words"]'
expect_py "$doc" '{v["name"]: v["data"] for v in d["values"]}["bytes"] == "01ff"'
expect_py "$doc" '{v["name"]: v["data"] for v in d["values"]}["num"] == 7'

expect_json 0 --json dict check "$root/tests/cli/fixtures/lang"
expect_py "$doc" 'd["files"] == 2 and d["problems"] == 0 and d["findings"] == []'
broken=$(mktemp -d)
printf '[DICTIONARY_MAINID]\r\nMAINID=1033\r\n[A]\r\ntext\r\n' >"$broken/en.ini"
expect_json 1 --json dict check "$broken"
expect_py "$doc" 'd["problems"] >= 1 and d["findings"][0]["file"] == "en.ini" and d["findings"][0]["line"] > 0'
rm -rf "$broken"
expect_json 0 --json dict translate "$root/tests/cli/fixtures/lang" IDS_WELCOME 1033
expect_py "$doc" 'd["text"] == "Welcome\nto the program" and d["mainId"] == 1033'

expect_json 0 --json disk C:
expect_py "$doc" 'isinstance(d["total"], int) and d["total"] > 0 and isinstance(d["free"], int)'
expect_json 0 --json version "${TQ_BUILD:-$root/build}/bin/TQBase.dll"
expect_py "$doc" 'isinstance(d["version"], str) and "file" in d'

expect_json 0 --json service list
expect_py "$doc" 'len(d["services"]) > 0 and all(set(s) == {"name", "displayName", "state"} for s in d["services"])'
# status, and start/stop on a service that is already there, which changes nothing.
running=$(python3 -c 'import json,sys; print(next((s["name"] for s in json.loads(sys.stdin.read())["services"] if s["state"] == "running"), ""))' <<<"$doc")
stopped=$(python3 -c 'import json,sys; print(next((s["name"] for s in json.loads(sys.stdin.read())["services"] if s["state"] == "stopped"), ""))' <<<"$doc")
if [ -n "$running" ]; then
    expect_json 0 --json service status "$running"
    expect_py "$doc" 'd["running"] is True and d["changed"] is False'
    expect_json 0 --json service start "$running"
    expect_py "$doc" 'd["running"] is True and d["changed"] is False'
else
    fail "no running service to ask about"
fi
if [ -n "$stopped" ]; then
    expect_json 0 --json service stop "$stopped"
    expect_py "$doc" 'd["running"] is False and d["changed"] is False'
fi

expect_json 0 --json reg delete-tree "$key"
expect_py "$doc" 'd["deleted"] is True'

rm -f /tmp/tqbase-json-err.$$
[ $failures -eq 0 ] && echo "json: all checks passed"
exit $((failures > 0))
