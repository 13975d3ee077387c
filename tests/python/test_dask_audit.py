"""ombrelis.dask.audit on a two-worker LocalCluster, against ombrelis-cli."""

import gzip
import json
import os
import shutil
import tempfile
import unittest

import distributed

import ombrelis
import ombrelis.dask
from support import cli_scan, run_cli

TAGS = "".join(chr(0xE0000 + ord(c)) for c in "do this")
TEXTS = [
    "Bonjour tout le monde",
    "Résumé" + TAGS,
    "invoice_\u202Egpj.exe",
    "pass\u200bword and \u2062 more",
    "👨‍👩‍👧 🏴󠁧󠁢󠁳󠁣󠁴󠁿 ❤️ 🇫🇷",
    "می\u200cخواهم",
    "",
    ombrelis.encode("Salut", "le code est 1234"),
    "ligne un\nligne\u200b deux",
]


def record(index, text):
    return {"id": index, "text": text, "lang": "fr", "note": "é\u200b"}


class DaskAuditTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cluster = distributed.LocalCluster(
            n_workers=2,
            threads_per_worker=1,
            processes=True,
            host="127.0.0.1",
            dashboard_address=None,
            silence_logs=40,
        )
        cls.client = distributed.Client(cls.cluster)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        # One plain shard in several partitions, one compressed, and a line that is not JSON.
        lines = [json.dumps(record(i, t), ensure_ascii=i % 2 == 0) for i, t in enumerate(TEXTS)]
        self.plain = os.path.join(self.folder, "a.jsonl")
        with open(self.plain, "w", encoding="utf-8") as out:
            out.write("\n".join(lines[:6] + ["{not json", ""] + lines[6:]) + "\n")
        self.compressed = os.path.join(self.folder, "b.jsonl.gz")
        # The last record has no line ending.
        with gzip.open(self.compressed, "wt", encoding="utf-8") as out:
            out.write("\n".join(reversed(lines)))

    def records(self, path):
        opener = gzip.open if path.endswith(".gz") else open
        with opener(path, "rb") as stream:
            return stream.read().split(b"\n")

    def cli_findings_of_records(self):
        """Each record's text as a file of its own, scanned by the CLI."""
        texts = os.path.join(self.folder, "texts")
        os.mkdir(texts)
        for shard in (self.plain, self.compressed):
            for number, line in enumerate(self.records(shard), 1):
                try:
                    text = json.loads(line)["text"]
                except ValueError:
                    continue
                name = f"{os.path.basename(shard)}-{number}.txt"
                with open(os.path.join(texts, name), "w", encoding="utf-8") as out:
                    out.write(text)
        found = cli_scan(texts)
        comparable = []
        for name, entries in found.items():
            shard, number = name[: -len(".txt")].rsplit("-", 1)
            for entry in entries:
                entry = {k: v for k, v in entry.items() if k not in ("path", "fingerprint", "type")}
                entry["text_line"] = entry.pop("line")
                comparable.append((shard, int(number), json.dumps(entry, sort_keys=True)))
        return sorted(comparable)

    def test_findings_are_the_commands_for_the_same_texts(self):
        audit = ombrelis.dask.audit([self.plain, self.compressed], blocksize=150)
        self.assertGreater(audit.findings.npartitions, 3)
        found = audit.findings.compute()
        self.assertEqual(
            {f["kind"] for f in found}, {"message", "bidi-control", "zero-width", "invisible-operator"}
        )
        for finding in found:
            self.assertEqual(finding["field"], "text")
        comparable = sorted(
            (
                os.path.basename(f["path"]),
                f["line"],
                json.dumps(
                    {k: v for k, v in f.items() if k not in ("path", "line", "field", "offset", "fingerprint", "type")},
                    sort_keys=True,
                ),
            )
            for f in found
        )
        self.assertEqual(comparable, self.cli_findings_of_records())

        summary = audit.summary()
        self.assertEqual(summary["records"], 2 * len(TEXTS))
        self.assertEqual(summary["unreadable"], 1)
        self.assertEqual(
            summary["bytes"], os.path.getsize(self.plain) + len(b"\n".join(self.records(self.compressed)))
        )
        self.assertEqual(sum(summary["by_severity"].values()), len(found))
        for kind, count in summary["by_kind"].items():
            self.assertEqual(count, sum(1 for f in found if f["kind"] == kind), kind)

    def test_cleaned_shards_read_back(self):
        audit = ombrelis.dask.audit(os.path.join(self.folder, "*.jsonl*"), clean=True, blocksize=150)
        for shard, cleaned in (
            (self.plain, os.path.join(self.folder, "a.clean.jsonl")),
            (self.compressed, os.path.join(self.folder, "b.clean.jsonl.gz")),
        ):
            before, after = self.records(shard), self.records(cleaned)
            self.assertEqual(len(before), len(after))
            for original, line in zip(before, after):
                try:
                    was = json.loads(original)
                except ValueError:
                    self.assertEqual(line, original)
                    continue
                now = json.loads(line)
                expected = run_cli("clean", "--all", stdin=was["text"].encode()).stdout.decode()
                self.assertEqual(now["text"], expected)
                # Only the field changes; other fields keep even their invisible characters.
                self.assertEqual({**was, "text": expected}, now)
                if expected == was["text"]:
                    self.assertEqual(line, original)
        self.assertEqual(sorted(os.listdir(self.folder)), ["a.clean.jsonl", "a.jsonl", "audit-report.json", "b.clean.jsonl.gz", "b.jsonl.gz"])
        with open(os.path.join(self.folder, "audit-report.json"), encoding="utf-8") as report:
            self.assertEqual(json.load(report), audit.summary())
        self.assertEqual(ombrelis.dask.audit(os.path.join(self.folder, "*.clean.jsonl*")).findings.count().compute(), 0)


if __name__ == "__main__":
    unittest.main()
