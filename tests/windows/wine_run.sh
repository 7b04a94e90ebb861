#!/usr/bin/env bash
# Runs a Windows test program under Wine for ctest (the cross build's emulator). A GoogleTest
# report path given as a Linux path (--gtest_output=json:/...) is named on Wine's drive Z: (the
# Linux root), which GoogleTest on Windows takes as absolute; any other argument passes unchanged.
args=()
for a in "$@"; do
  if [[ $a =~ ^(--gtest_output=(json|xml):)(/.*)$ ]]; then a="${BASH_REMATCH[1]}Z:${BASH_REMATCH[3]}"; fi
  args+=("$a")
done
exec wine "${args[@]}"
