#!/usr/bin/env python3
"""An independent reader and writer of the protected payload (docs/FORMAT.md),
written from the format's description with Python's own primitives: hashlib's
BLAKE2b, and the Argon2id and ChaCha20-Poly1305 of the 'cryptography' package,
with HChaCha20 written out below to make XChaCha20 (Argon2id needs version 44
or later of 'cryptography', newer than Debian 12's). It prints the known-answer
vectors that the C++ tests check, and reads a payload given in hex.

    reference_payload.py vectors
    reference_payload.py open PASSPHRASE HEX
"""

import base64
import hashlib
import struct
import sys

from cryptography.hazmat.primitives.ciphers.aead import ChaCha20Poly1305
from cryptography.hazmat.primitives.kdf.argon2 import Argon2id

MAGIC = bytes([0xFF, 0x4F, 0x4D, 0x42])
VERSION = 1


def rotl(value, shift):
    return ((value << shift) | (value >> (32 - shift))) & 0xFFFFFFFF


def quarter_round(s, a, b, c, d):
    s[a] = (s[a] + s[b]) & 0xFFFFFFFF
    s[d] = rotl(s[d] ^ s[a], 16)
    s[c] = (s[c] + s[d]) & 0xFFFFFFFF
    s[b] = rotl(s[b] ^ s[c], 12)
    s[a] = (s[a] + s[b]) & 0xFFFFFFFF
    s[d] = rotl(s[d] ^ s[a], 8)
    s[c] = (s[c] + s[d]) & 0xFFFFFFFF
    s[b] = rotl(s[b] ^ s[c], 7)


def hchacha20(key, nonce16):
    state = list(struct.unpack("<4I", b"expand 32-byte k"))
    state += list(struct.unpack("<8I", key)) + list(struct.unpack("<4I", nonce16))
    for _ in range(10):
        quarter_round(state, 0, 4, 8, 12)
        quarter_round(state, 1, 5, 9, 13)
        quarter_round(state, 2, 6, 10, 14)
        quarter_round(state, 3, 7, 11, 15)
        quarter_round(state, 0, 5, 10, 15)
        quarter_round(state, 1, 6, 11, 12)
        quarter_round(state, 2, 7, 8, 13)
        quarter_round(state, 3, 4, 9, 14)
    return struct.pack("<8I", *(state[0:4] + state[12:16]))


def xchacha20poly1305(key, nonce24):
    return ChaCha20Poly1305(hchacha20(key, nonce24[:16])), b"\0\0\0\0" + nonce24[16:]


def derive(passphrase, salt, ops, m):
    return Argon2id(salt=salt, length=64, iterations=ops, lanes=1,
                    memory_cost=1 << m).derive(passphrase)


def seal(plaintext, passphrase, ops, m, salt, nonce):
    key = derive(passphrase, salt, ops, m)
    head = MAGIC + bytes([VERSION, ops, m]) + salt + nonce
    head += hashlib.blake2b(head, digest_size=16, key=key[32:64]).digest()
    cipher, iv = xchacha20poly1305(key[:32], nonce)
    body = head + cipher.encrypt(iv, plaintext, head)
    return body + hashlib.blake2b(body, digest_size=8).digest()


def open_payload(payload, passphrase):
    if not payload or payload[0] != 0xFF:
        return "NotProtected", None
    if payload[:4] != MAGIC[:len(payload[:4])]:
        return "BadMagic", None
    if len(payload) < 87:
        return "Truncated", None
    if hashlib.blake2b(payload[:-8], digest_size=8).digest() != payload[-8:]:
        return "ChecksumMismatch", None
    if payload[4] != VERSION:
        return "UnknownVersion", None
    ops, m = payload[5], payload[6]
    if not (1 <= ops <= 10 and 13 <= m <= 20):
        return "CostsOutOfRange", None
    key = derive(passphrase, payload[7:23], ops, m)
    if hashlib.blake2b(payload[:47], digest_size=16, key=key[32:64]).digest() != payload[47:63]:
        return "WrongPassphrase", None
    cipher, iv = xchacha20poly1305(key[:32], payload[23:47])
    try:
        return "Revealed", cipher.decrypt(iv, payload[63:-8], payload[:63])
    except Exception:  # InvalidTag
        return "Forged", None


def payload_characters(payload):
    return "".join(chr(0xE0100 + c) for c in base64.b64encode(payload))


VECTORS = [
    # name, passphrase, plaintext (tokenised UTF-8), ops, m, salt, nonce
    ("abc", "phrase secrète", "abc", 1, 13, bytes(range(16)), bytes(range(24))),
    ("empty", "x", "", 1, 13, bytes([0xA5] * 16), bytes([0x5A] * 24)),
    ("lines", "Ombrelis 2026", "Bonjour<LF>à demain", 2, 14,
     bytes(range(16, 32)), bytes(range(100, 124))),
]


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "vectors":
        for name, passphrase, plaintext, ops, m, salt, nonce in VECTORS:
            payload = seal(plaintext.encode(), passphrase.encode(), ops, m, salt, nonce)
            print(name, payload.hex())
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "open":
        outcome, plaintext = open_payload(bytes.fromhex(sys.argv[3]), sys.argv[2].encode())
        print(outcome, "" if plaintext is None else plaintext.decode("utf-8", "replace"))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
