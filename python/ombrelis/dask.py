"""Audit JSON Lines corpora for invisible characters with Dask.

``audit(paths, field="text")`` reads the files in partitions on whatever Dask
scheduler is active (a ``distributed`` client when one is, the local one
otherwise), runs ``ombrelis.findings`` on one field of every record, and gives
the findings as a Dask bag and a summary. With ``clean=True`` it also writes
each shard cleaned beside it (``NAME.clean.jsonl``, ``.gz`` kept) and
``audit-report.json``.

A plain file is split into equal partitions of at most ``blocksize`` bytes at
line boundaries, so a worker holds one partition at a time, whatever the corpus; a
``.gz`` file cannot be split and is one partition, read in blocks. Workers read
the paths themselves: on a cluster of several machines the files (and the
cleaned ones) must be on a shared file system.
"""

from __future__ import annotations

import glob
import gzip
import json
import os
from collections import Counter
from typing import Any, BinaryIO, Iterable, Iterator, Optional, Union

import dask
import dask.bag

import ombrelis

__all__ = ["Audit", "audit"]

#: About the bytes of one partition of a plain file.
DEFAULT_BLOCKSIZE = 64 << 20
_READ_BLOCK = 8 << 20
REPORT_NAME = "audit-report.json"

Paths = Union[str, os.PathLike, Iterable[Union[str, os.PathLike]]]


class Audit:
    """What ``audit`` found: ``findings``, a Dask bag of dicts, and ``summary()``."""

    def __init__(self, findings: dask.bag.Bag, summary: Any) -> None:
        #: One dict per finding: the shard's ``path``, the record's 1-based
        #: ``line`` in it, ``field``, then the finding's fields as
        #: ``ombrelis.findings`` gives them, its line in the field's text
        #: renamed ``text_line``.
        self.findings = findings
        self._summary = summary

    def summary(self) -> dict[str, Any]:
        """``records``, ``bytes`` (uncompressed bytes read), ``by_kind`` and
        ``by_severity`` (finding counts), ``unreadable`` (lines that are not
        JSON), ``shards``; computed on the active scheduler."""
        if isinstance(self._summary, dict):
            return self._summary
        (summary,) = dask.compute(self._summary)
        return summary


def audit(
    paths: Paths,
    field: str = "text",
    *,
    clean: bool = False,
    kinds: Optional[Iterable[str]] = None,
    blocksize: int = DEFAULT_BLOCKSIZE,
    report_dir: Optional[Union[str, os.PathLike]] = None,
) -> Audit:
    """Audits the JSON Lines files ``paths`` (names, glob patterns, or a list of
    them; ``.gz`` is read decompressed): ``field`` of each record (a string;
    other records are counted and skipped) goes through ``ombrelis.findings``.

    With ``clean=True`` the work runs at once: each shard is written cleaned
    (``ombrelis.clean(value, kinds)``) as ``NAME.clean.jsonl`` beside it, where
    only the records whose field changed are written again, the others byte for
    byte; then ``audit-report.json`` with the summary goes into ``report_dir``
    (by default the shards' common folder). The findings bag stays lazy."""
    if blocksize <= 0:
        raise ValueError("blocksize must be positive")
    kind_list = None if kinds is None else [str(kind) for kind in kinds]
    shards = _expand(paths)
    scans = _partitions(shards, field, blocksize, None)
    findings = dask.bag.from_delayed(
        [
            dask.delayed(_placed)(part, before)
            for parts in scans
            for part, before in zip(parts, _lines_before(parts))
        ]
    )
    if not clean:
        summary = dask.delayed(_merged)(
            [part["stats"] for parts in scans for part in parts], len(shards)
        )
        return Audit(findings, summary)

    chosen = list(ombrelis.KINDS) if kind_list is None else kind_list
    cleaning = _partitions(shards, field, blocksize, chosen)
    written = [dask.delayed(_joined)(shard, parts) for shard, parts in zip(shards, cleaning)]
    summary = dask.delayed(_merged)(
        [part["stats"] for parts in cleaning for part in parts], len(shards)
    )
    computed, _ = dask.compute(summary, written)
    folder = report_dir or os.path.commonpath([os.path.dirname(path) for path in shards])
    _write_atomically(
        os.path.join(folder, REPORT_NAME),
        (json.dumps(computed, indent=2, sort_keys=True) + "\n").encode(),
    )
    return Audit(findings, computed)


def clean_name(path: str) -> str:
    """Where the cleaned copy of ``path`` goes: ``a.jsonl.gz`` -> ``a.clean.jsonl.gz``."""
    folder, name = os.path.split(path)
    compressed = name.endswith(".gz")
    if compressed:
        name = name[: -len(".gz")]
    for suffix in (".jsonl", ".ndjson", ".json"):
        if name.endswith(suffix):
            name = name[: -len(suffix)]
            break
    return os.path.join(folder, name + ".clean.jsonl" + (".gz" if compressed else ""))


def _expand(paths: Paths) -> list[str]:
    if isinstance(paths, (str, os.PathLike)):
        paths = [paths]
    shards: list[str] = []
    for path in paths:
        path = os.fspath(path)
        matches = sorted(glob.glob(path)) if glob.has_magic(path) else [path]
        if not matches:
            raise FileNotFoundError(f"no file matches {path!r}")
        shards.extend(os.path.abspath(match) for match in matches)
    for shard in shards:
        if not os.path.isfile(shard):
            raise FileNotFoundError(f"not a file: {shard!r}")
    return shards


def _ranges(path: str, blocksize: int) -> list[tuple[int, Optional[int]]]:
    """Equal ranges of at most ``blocksize`` bytes: no short last partition
    left for one worker while the others wait."""
    if path.endswith(".gz"):
        return [(0, None)]
    size = os.path.getsize(path)
    count = max(1, -(-size // blocksize))
    bounds = [size * index // count for index in range(count + 1)]
    return list(zip(bounds, bounds[1:]))


def _partitions(shards, field, blocksize, kinds):
    """One task per partition, a list per shard; with ``kinds`` each task also
    writes its part of the cleaned shard."""
    return [
        [
            dask.delayed(_process, pure=False)(shard, start, end, field, kinds, index)
            for index, (start, end) in enumerate(_ranges(shard, blocksize))
        ]
        for shard in shards
    ]


def _lines_before(parts):
    """For each partition of a shard, a task giving the lines before it: the
    partitions' own counts summed, so no file is read twice."""
    before: Any = 0
    for part in parts:
        yield before
        before = dask.delayed(_after)(before, part)


def _after(before: int, part: dict) -> int:
    return before + part["stats"]["lines"]


def _lines(stream: BinaryIO, limit: Optional[int]) -> Iterator[tuple[bytes, bool]]:
    """The lines of ``stream`` that start before ``limit`` bytes are read (all
    when None), each without its line ending and whether it had one; read a
    block at a time."""
    read = 0
    rest = b""
    while limit is None or read < limit:
        block = stream.read(_READ_BLOCK if limit is None else min(_READ_BLOCK, limit - read))
        if not block:
            break
        read += len(block)
        lines = (rest + block).split(b"\n")
        rest = lines.pop()
        for line in lines:
            yield line, True
    if limit is not None and read >= limit and rest:
        tail = stream.readline()
        if tail.endswith(b"\n"):
            yield rest + tail[:-1], True
            return
        rest += tail
    if rest:
        yield rest, False


def _open(path: str) -> BinaryIO:
    return gzip.open(path, "rb") if path.endswith(".gz") else open(path, "rb")


def _process(path, start, end, field, kinds, index):
    """Scans one partition; with ``kinds``, writes its cleaned lines to a part file."""
    stats: dict[str, Any] = {"records": 0, "bytes": 0, "unreadable": 0, "lines": 0}
    found = []
    out = None
    part_name = None
    if kinds is not None:
        part_name = _part_name(path, index)
        out = open(part_name, "wb")
    try:
        with _open(path) as stream:
            if start > 0:
                # The line that began before the partition belongs to the one before.
                stream.seek(start - 1)
                stream.readline()
            limit = None if end is None else max(0, end - stream.tell())
            for number, (raw, ended) in enumerate(_lines(stream, limit), 1):
                stats["lines"] = number
                stats["bytes"] += len(raw) + ended
                kept = _audit_record(raw, number, path, field, kinds, stats, found)
                if out is not None:
                    out.write(kept + b"\n" if ended else kept)
    finally:
        if out is not None:
            out.close()
    stats["by_kind"] = Counter(finding["kind"] for finding in found)
    stats["by_severity"] = Counter(finding["severity"] for finding in found)
    return {"findings": found, "stats": stats, "part": part_name}


def _audit_record(raw, number, path, field, kinds, stats, found) -> bytes:
    """Adds the record's findings to ``found``; returns the line to keep."""
    if not raw.strip():
        return raw
    try:
        record = json.loads(raw)
    except ValueError:
        stats["unreadable"] += 1
        return raw
    stats["records"] += 1
    value = record.get(field) if isinstance(record, dict) else None
    if not isinstance(value, str):
        return raw
    for finding in ombrelis.findings(value, path):
        placed = {"path": path, "line": number, "field": field}
        finding.pop("path", None)
        finding["text_line"] = finding.pop("line")
        placed.update(finding)
        found.append(placed)
    if kinds is None:
        return raw
    cleaned = ombrelis.clean(value, kinds)
    if cleaned == value:
        return raw
    record[field] = cleaned
    try:
        return json.dumps(record, ensure_ascii=False).encode("utf-8")
    except UnicodeEncodeError:
        # A lone surrogate elsewhere in the record: written escaped, as it came.
        return json.dumps(record).encode("utf-8")


def _placed(part: dict, before: int) -> list[dict]:
    """The partition's findings with their line counted from the shard's start."""
    return [dict(finding, line=finding["line"] + before) for finding in part["findings"]]


def _merged(parts: list[dict], shards: int) -> dict[str, Any]:
    summary: dict[str, Any] = {"records": 0, "bytes": 0, "unreadable": 0, "shards": shards}
    by_kind: Counter = Counter({kind: 0 for kind in (*ombrelis.KINDS, "message")})
    by_severity: Counter = Counter({"low": 0, "medium": 0, "high": 0})
    for part in parts:
        for key in ("records", "bytes", "unreadable"):
            summary[key] += part[key]
        by_kind.update(part["by_kind"])
        by_severity.update(part["by_severity"])
    summary["by_kind"] = dict(by_kind)
    summary["by_severity"] = dict(by_severity)
    return summary


def _part_name(path: str, index: int) -> str:
    folder, name = os.path.split(clean_name(path))
    return os.path.join(folder, f".{name}.part{index:06d}")


def _joined(path: str, parts: list[dict]) -> str:
    """The cleaned shard from its parts, in order, replacing any older one whole."""
    target = clean_name(path)
    temporary = target + ".tmp"
    try:
        with (gzip.open(temporary, "wb") if path.endswith(".gz") else open(temporary, "wb")) as out:
            for part in parts:
                with open(part["part"], "rb") as piece:
                    while block := piece.read(_READ_BLOCK):
                        out.write(block)
        os.replace(temporary, target)
    finally:
        for part in parts:
            _remove(part["part"])
        _remove(temporary)
    return target


def _remove(path: str) -> None:
    try:
        os.remove(path)
    except FileNotFoundError:
        pass


def _write_atomically(path: str, data: bytes) -> None:
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
        out.flush()
        os.fsync(out.fileno())
    os.replace(temporary, path)
