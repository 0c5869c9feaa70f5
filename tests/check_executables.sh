#!/usr/bin/env bash
# Every executable the build makes is a 32-bit PE file that needs no DLL beyond Windows' own.
set -u
status=0
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|msvcrt|advapi32|shell32|psapi|ws2_32)\.dll$'
for exe in "$@"; do
    if ! file -b "$exe" | grep -q '^PE32 executable .*Intel 80386'; then
        echo "$exe: not a PE32 Intel 80386 executable: $(file -b "$exe")"
        status=1
    fi
    for dll in $(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print tolower($3)}'); do
        if ! [[ "$dll" =~ $allowed ]]; then
            echo "$exe imports $dll, which Windows does not provide"
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "$# executables checked"
exit $status
