#!/usr/bin/python3
"""Checks the JSON reports of morvik with Debian's python3-jsonschema, for the tests.

  reportcheck.py validate SCHEMA          every line of stdin, a JSON object, against
                                          the schema file
  reportcheck.py samefacts MORVIK SCHEMAS FILE...
                                          reads `--info --json` and `--frames --json` of
                                          each file, as a script that knows only the
                                          schemas' fields would, and compares the facts
                                          both give

Problems go to stdout, one a line, with exit status 1.
"""
import json
import math
import os
import subprocess
import sys

import jsonschema


def load_schema(path):
    with open(path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    return schema


def validate(schema_path, lines):
    validator = jsonschema.Draft202012Validator(load_schema(schema_path))
    problems = []
    count = 0
    for number, line in enumerate(lines, 1):
        if not line.strip():
            continue
        count += 1
        try:
            record = json.loads(line)
        except ValueError as error:
            problems.append(f"line {number}: no JSON: {error}")
            continue
        for error in validator.iter_errors(record):
            where = "/".join(str(part) for part in error.absolute_path) or "(the object)"
            problems.append(f"line {number}: {where}: {error.message}")
    if count == 0:
        problems.append("no JSON line to validate")
    return problems


class Fields:
    """A record read only through the names its schema documents."""

    def __init__(self, record, schema, report):
        self.record = record
        self.names = set(schema["properties"])
        self.report = report

    def __getitem__(self, name):
        if name not in self.names:
            raise KeyError(f"{name} is no field of the {self.report} schema")
        return self.record.get(name)


def report(morvik, mode, path):
    run = subprocess.run([morvik, mode, "--json", path], capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise RuntimeError(f"{mode} {path} ended with status {run.returncode}: {run.stderr.strip()}")
    return [json.loads(line) for line in run.stdout.splitlines() if line.strip()]


def same_facts(morvik, schemas, path):
    info_schema = load_schema(os.path.join(schemas, "info.schema.json"))
    frames_schema = load_schema(os.path.join(schemas, "frames.schema.json"))
    infos = [Fields(r, info_schema, "info") for r in report(morvik, "--info", path)]
    frames = [Fields(r, frames_schema, "frames") for r in report(morvik, "--frames", path)]
    if len(infos) != 1 or not frames:
        return [f"{path}: {len(infos)} --info objects and {len(frames)} frames"]
    info = infos[0]
    first = frames[0]
    problems = []

    def same(what, ours, theirs):
        if ours != theirs:
            problems.append(f"{path}: {what}: --info says {ours!r}, --frames {theirs!r}")

    same("path", info["path"], path)
    for name in ("datecode", "timecode", "system", "tv_system", "aspect", "audio_rate", "audio_bits", "audio_channels"):
        same(name, info[name], first[name])
    same("frames", info["frames"], len(frames))
    same("frame numbers", [f["frame"] for f in frames], list(range(len(frames))))
    same("wide", info["wide"], first["aspect"] == "16:9")
    numerator, denominator = (int(part) for part in info["frame_rate"].split("/"))
    if not math.isclose(info["frame_rate_value"], numerator / denominator, rel_tol=1e-12):
        problems.append(f"{path}: frame_rate {info['frame_rate']} is not frame_rate_value {info['frame_rate_value']}")
    if not math.isclose(info["duration_seconds"], len(frames) * denominator / numerator, abs_tol=0.0005):
        problems.append(f"{path}: duration_seconds {info['duration_seconds']} is not {len(frames)} frames"
                        f" at {info['frame_rate']}")
    standard = {"PAL": ("625/50", 576), "NTSC": ("525/60", 480)}
    if info["tv_system"] in standard:
        system, height = standard[info["tv_system"]]
        same("system of the TV system", info["system"], system)
        same("stored height", info["height"], height)
    return problems


def main(argv):
    if len(argv) == 3 and argv[1] == "validate":
        problems = validate(argv[2], sys.stdin.read().splitlines())
    elif len(argv) >= 5 and argv[1] == "samefacts":
        problems = [p for path in argv[4:] for p in same_facts(argv[2], argv[3], path)]
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
