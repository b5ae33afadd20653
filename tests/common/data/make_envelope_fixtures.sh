#!/usr/bin/env bash
# Makes the envelope fixtures with tools outside the program (python3's zlib,
# the openssl command, coreutils), so that the program is checked against them
# and not against itself. Run from this folder; the outputs are committed.
set -euo pipefail

# The service key and vector as shipped, and a stream key for the tests (the
# build ships none; the test configures this one).
key=6f1d83b2e05a9c47d2e8b16f3a0c95e7b4d28f61c3a07e59d1b4f28a6c03e97d
iv=8d3f61a9c4e20b7d5e19a6c83e07b2d4
stream_key=3b8e1f0a6c2d4957e1b0a3c8d6f2749e5a1c0b3d8e7f6a2901c4d5e6f7a8b9c0
stream_iv=0f1e2d3c4b5a69788796a5b4c3d2e1f0

zlib9() { python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read(), 9))'; }
# Base64 with CR LF after every 76 characters, also after a complete last line.
b64lines() {
  python3 -c '
import base64, sys
s = base64.b64encode(sys.stdin.buffer.read())
out = b"".join(s[i:i + 76] + (b"\r\n" if len(s[i:i + 76]) == 76 else b"") for i in range(0, len(s), 76))
sys.stdout.buffer.write(out)'
}

# A request envelope: UTF-8 text, zlib level 9, AES-256-CBC (PKCS#7), Base64.
zlib9 < envelope_plain.txt \
  | openssl enc -aes-256-cbc -K "$key" -iv "$iv" \
  | b64lines > envelope_request.b64

# A two-layer stream reply: inner = AES(stream key, stream iv, zlib(data)),
# outer = AES(service key, service iv, stream iv + inner).
{ printf '%s' "$stream_iv" | xxd -r -p
  zlib9 < envelope_plain.txt | openssl enc -aes-256-cbc -K "$stream_key" -iv "$stream_iv"
} | openssl enc -aes-256-cbc -K "$key" -iv "$iv" > envelope_stream.bin

# A data file: the bytes enciphered, nothing else.
openssl enc -aes-256-cbc -K "$key" -iv "$iv" < envelope_plain.txt > envelope_datafile.bin
