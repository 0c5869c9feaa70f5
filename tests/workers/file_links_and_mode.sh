#!/usr/bin/env bash
# Files prepared from the Linux side: a private Unix mode outlives encryption and decryption, and
# a symbolic link or a second hard link is refused with the file, the link and every name left
# as they were, destruction mode included.
# Usage: file_links_and_mode.sh <wine-run> <job_command.exe>
set -u
wine_run=$1
job=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

windows_path() {
    echo "Z:${1//\//\\}"
}

# Runs the job on a Linux path; its output goes to $folder/output.
run_job() {  # direction passes path [destroy]
    local path=$3
    "$wine_run" "$job" "$1" "$2" "$(windows_path "$path")" ${4:+"$4"} >"$folder/output" 2>&1
}

# A private file: no bits for other users after either direction, and the content comes back.
head -c 5000 /dev/urandom >"$folder/private"
cp "$folder/private" "$folder/private.original"
chmod 0600 "$folder/private"
for direction in encrypt decrypt; do
    run_job "$direction" 2 "$folder/private" || fail "$direction of a 0600 file: $(cat "$folder/output")"
    mode=$(stat -c %a "$folder/private")
    echo "0600 file after $direction: mode $mode"
    [ $((8#$mode & 8#007)) -eq 0 ] || fail "0600 file after $direction has mode $mode"
done
cmp -s "$folder/private" "$folder/private.original" || fail "0600 file did not come back"

# A file whose folder is reached through a link is no link itself (as under Wine's own folders).
mkdir "$folder/real-folder"
ln -s real-folder "$folder/folder-link"
head -c 100 /dev/urandom >"$folder/real-folder/inside"
run_job encrypt 1 "$folder/folder-link/inside" || fail "file in a linked folder: $(cat "$folder/output")"
[ "$(stat -c %s "$folder/real-folder/inside")" -eq 101 ] || fail "file in a linked folder was not encrypted"

# Each case: a name that is a link, the job run on it; the job must fail, saying why, and leave
# every name and every byte as they were.
cases=(
    "symlink encrypt 1"
    "symlink decrypt 1"
    "symlink encrypt 1 destroy"
    "symlink encrypt 0 destroy"
    "hardlink encrypt 1"
    "hardlink decrypt 1"
    "hardlink encrypt 1 destroy"
    "hardlink encrypt 0 destroy"
)
for entry in "${cases[@]}"; do
    read -r kind direction passes destroy <<<"$entry"
    case_folder=$(mktemp -d -p "$folder")
    head -c 300 /dev/urandom >"$case_folder/file"
    cp "$case_folder/file" "$folder/expected"
    if [ "$kind" = symlink ]; then
        ln -s file "$case_folder/name"
        expected_text="is a link"
    else
        ln "$case_folder/file" "$case_folder/name"
        expected_text="more than one name"
    fi
    if run_job "$direction" "$passes" "$case_folder/name" "$destroy"; then
        fail "$entry: the job succeeded"
    fi
    grep -q "$expected_text" "$folder/output" || fail "$entry: message does not say why: $(cat "$folder/output")"
    if [ "$kind" = symlink ]; then
        [ -L "$case_folder/name" ] || fail "$entry: the link is no longer a link"
    else
        [ "$(stat -c %h "$case_folder/name")" -eq 2 ] || fail "$entry: the names are no longer one file"
    fi
    cmp -s "$case_folder/name" "$folder/expected" || fail "$entry: the content under the name changed"
    cmp -s "$case_folder/file" "$folder/expected" || fail "$entry: the file changed"
    [ ! -e "$case_folder/name.bin" ] || fail "$entry: a temporary file was left"
done

[ $failures -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
