"""Invisible characters in text: find them, read what they hide, strip them.

The functions run Ombrelis's C++ core, the one behind ``ombrelis-cli``, with
the interpreter's lock released, so threads scale.

A text is a ``str`` or ``bytes``. ``bytes`` are read as ``ombrelis-cli``
reads a file: UTF-8, ill-formed sequences included. A ``str`` is encoded to
UTF-8, lone surrogates as their three bytes (``surrogatepass``), which the
core then counts as ill-formed.

- ``inspect(text)``: the report of ``ombrelis-cli inspect --json``, as a dict.
- ``findings(text)``: what ``ombrelis-cli scan --format json`` reports, as dicts.
- ``clean(text, kinds=None)``: ``ombrelis-cli clean --all`` or ``--kinds``.
- ``decode(text, passphrase=None)`` and ``encode(cover, message, passphrase=None)``:
  the hidden message, with ``decode``'s outcomes as exceptions under ``Error``.

``ombrelis.dask`` audits JSON Lines corpora with Dask.
"""

from __future__ import annotations

import json
from typing import Any, Iterable, Optional, Union

from . import _ombrelis

__all__ = [
    "KINDS",
    "CutShort",
    "Damaged",
    "Error",
    "NoMessage",
    "WrongPassphrase",
    "clean",
    "decode",
    "encode",
    "findings",
    "inspect",
]

Text = Union[str, bytes]

#: The kinds of invisible characters, as ``clean(kinds=...)`` and the reports name them.
KINDS: tuple[str, ...] = tuple(_ombrelis.kind_ids())


class Error(Exception):
    """A hidden message that cannot be read; the base of this module's outcomes."""


class NoMessage(Error):
    """The text hides no message (``ombrelis-cli decode`` exits with 1)."""


class WrongPassphrase(Error):
    """The message is protected and no passphrase, or a wrong one, was given (exit 4)."""


class Damaged(Error):
    """The protected message is damaged, forged, of an unknown version or asks
    for costs outside the accepted ranges (exit 5)."""

    def __init__(self, message: str, outcome: str) -> None:
        super().__init__(message)
        #: What the reader found: "ChecksumMismatch", "Forged", "Truncated", ...
        self.outcome = outcome


class CutShort(Damaged):
    """The protected message is cut short: the carrier was not copied whole."""


def _like(text: Text, result: bytes) -> Text:
    """``result`` as the caller's type: ``str`` for a ``str``."""
    if isinstance(text, str):
        return result.decode("utf-8", "surrogatepass")
    return result


def inspect(text: Text) -> dict[str, Any]:
    """The inspector's report on ``text``, exactly as ``ombrelis-cli inspect --json``
    prints it: ``{"kinds": {kind: count}, "messages": [...], "sizes": {...}}``."""
    return json.loads(_ombrelis.inspect_json(text))


def findings(text: Text, path: str = "") -> list[dict[str, Any]]:
    """What ``text`` hides, in order: each finding is a dict with the fields of a
    line of ``ombrelis-cli scan --format json`` (``line``, ``column``,
    ``byte_offset``, ``kind``, ``code_points``, ``length``, ``severity``, for a
    message ``format`` and ``message``, and ``fingerprint``, made with ``path``),
    plus ``offset``, the 0-based code-point offset in the text (a ``str``'s index).
    """
    found = []
    for line, offset in _ombrelis.findings_json(text, path):
        finding = json.loads(line)
        finding["offset"] = offset
        found.append(finding)
    return found


def clean(text: Text, kinds: Optional[Iterable[str]] = None) -> Text:
    """``text`` without its invisible characters that are not part of the text,
    as ``ombrelis-cli clean --all`` (``kinds=None``) or ``--kinds`` (names from
    ``KINDS``). Emoji sequences, flags, joiners between letters of joining
    scripts (Persian, Arabic, Indic) stay. Returns the type it was given."""
    chosen = None if kinds is None else [str(kind) for kind in kinds]
    cleaned, _ = _ombrelis.clean(text, chosen)
    return _like(text, cleaned)


def decode(text: Text, passphrase: Optional[Text] = None) -> str:
    """The message hidden in the carrier ``text``, as ``ombrelis-cli decode``
    reveals it. Raises ``NoMessage``, ``WrongPassphrase`` (also when a protected
    message is met without a passphrase), ``CutShort`` or ``Damaged``."""
    found, _, outcome, message, damage = _ombrelis.decode(text, passphrase)
    if not found:
        raise NoMessage("no hidden message")
    if outcome == "Revealed":
        return message.decode("utf-8", "surrogatepass")
    if outcome == "WrongPassphrase":
        if passphrase is None:
            raise WrongPassphrase("the hidden message is protected by a passphrase: give it")
        raise WrongPassphrase("wrong passphrase for the hidden message")
    kind = CutShort if outcome == "Truncated" else Damaged
    raise kind(f"the protected message {damage}", outcome)


def encode(
    cover: Text,
    message: Text,
    passphrase: Optional[Text] = None,
    *,
    kdf_costs: Optional[tuple[int, int]] = None,
    replace: bool = False,
) -> Text:
    """The carrier: ``cover`` followed by ``message`` in invisible characters, as
    ``ombrelis-cli encode``; protected by ``passphrase`` when given (Argon2id with
    ``kdf_costs`` = (passes, log2 of KiB), the default costs otherwise). A cover
    that already hides payload characters raises ``ValueError`` unless
    ``replace`` strips them first. Returns the type of ``cover``."""
    carrier = _ombrelis.encode(cover, message, passphrase, kdf_costs, replace)
    return _like(cover, carrier)
