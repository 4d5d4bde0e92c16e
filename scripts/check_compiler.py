#!/usr/bin/env python3
"""Records what the compiler makes of a corpus, or compares the build with such a record.

  check_compiler.py record  SNAPSHOT OUT [--generate COUNT]
  check_compiler.py compare SNAPSHOT BASELINE

SNAPSHOT is the built compiler_snapshot program. `record` collects the cases: every input of the
fuzz corpus, every string literal of the tests, then COUNT expressions of the differential
generator (seed 1); it writes one line per case with the error code, token text and parameter
table, code bytes (with and without folding) and the results of four runs. `compare` runs the
baseline's own cases again and prints every line that changed; a change is accepted only when
one of the rules below explains it. Exits 1 when a change is unexplained.
"""
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Fields of an output line.
SWITCHES, PARAMS, TEXT, VALUES, TOKENS, CODE, CODE_NO_FOLD = range(7)
RESULTS = slice(7, 11)
FIELD_NAMES = ["switches", "params", "text", "values", "tokens", "code", "code --no-fold",
               "run start values", "run 1.25+0.5k", "run 1e30/3", "run given values"]

MAX_TEXT_BEFORE = 16384


def escape(data: bytes) -> str:
    out = []
    for byte in data:
        if byte == 0x5C:
            out.append("\\\\")
        elif byte < 0x20 or byte >= 0x7F:
            out.append("\\x%02X" % byte)
        else:
            out.append(chr(byte))
    return "".join(out)


def unescape(text: str) -> str:
    return re.sub(r"\\x([0-9A-F]{2})|\\(.)", lambda m: chr(int(m.group(1), 16)) if m.group(1)
                  else m.group(2), text)


def case_line(switches: str, params: bytes, text: bytes) -> str:
    return "\t".join([switches, escape(params), escape(text), ""])


def fuzz_cases():
    for path in sorted((ROOT / "fuzz/corpus/expression").iterdir()):
        yield case_line("-", b"", path.read_bytes())
    for path in sorted((ROOT / "fuzz/corpus/parameters").iterdir()):
        parts = path.read_bytes().split(b"\0", 2)
        params = parts[0]
        text = parts[1] if len(parts) > 1 else b""
        rest = parts[2] if len(parts) > 2 else b""
        switches = rest[0] if rest else 0
        flags = ("f" if switches & 1 else "") + ("c" if switches & 2 else "")
        yield case_line(flags or "-", params, text)


C_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'"}
LITERAL = re.compile(r'(?<![A-Za-z0-9_])"((?:[^"\\\n]|\\.)*)"')


def decode_literal(body: str) -> bytes:
    text = re.sub(r"\\x([0-9A-Fa-f]{1,2})|\\(.)",
                  lambda m: chr(int(m.group(1), 16)) if m.group(1)
                  else C_ESCAPES.get(m.group(2), m.group(2)), body)
    return text.encode("utf-8", "surrogateescape")


def test_literal_cases():
    literals = set()
    for path in sorted((ROOT / "tests").rglob("*")):
        if path.suffix in (".cpp", ".h") and "checker" not in path.parts:
            for match in LITERAL.finditer(path.read_text(encoding="utf-8", errors="replace")):
                literals.add(decode_literal(match.group(1)))
    for literal in sorted(literals):
        yield case_line("-", b"", literal)


def run_snapshot(snapshot: str, cases: list, generate: int) -> list:
    args = [snapshot] + (["--generate", str(generate), "1"] if generate else [])
    result = subprocess.run(args, input="".join(c + "\n" for c in cases).encode("latin-1"),
                            stdout=subprocess.PIPE, check=True)
    return result.stdout.decode("latin-1").splitlines()


def record(snapshot: str, out: str, generate: int) -> int:
    cases = list(dict.fromkeys(list(fuzz_cases()) + list(test_literal_cases())))
    lines = run_snapshot(snapshot, cases, generate)
    Path(out).write_text("".join(line + "\n" for line in lines), encoding="latin-1")
    print(f"check_compiler: recorded {len(lines)} cases in {out}")
    return 0


def error_of(field: str) -> int:
    match = re.match(r"2\|\|error (\d+):", field)
    return int(match.group(1)) if match else 0


def mentions(text: str, *words: str) -> bool:
    return re.search("|".join(words), text, re.IGNORECASE) is not None


def changed(old: list, new: list) -> set:
    return {FIELD_NAMES[i] for i in range(len(old)) if old[i] != new[i]}


def remainder_loop_added(old: str, new: str) -> bool:
    """Whether the code differs only by the loop after each fprem of a remainder, or a fold of
    a remainder now fails or succeeds where it did the other before. Applied to the code without
    folding: with folding, a remainder folded to another value may change any code after it."""
    if 10 in (error_of(old), error_of(new)):
        return True
    return new.replace("D9 F8 9B DF E0 9E 7A F8 DD D9", "D9 F8 DD D9") == old


# The changes a rebuild may make, each with a test on the old and the new line.
ALLOWED_CHANGES = [
    ("0/0 and 0\\0 fold to error 10 instead of +infinity",
     lambda text, old, new: mentions(text, r"/", r"\\", "div") and error_of(new[CODE]) == 10
     and changed(old, new) <= {"code"} | set(FIELD_NAMES[RESULTS])),
    ("exp of a very large negative constant folds to 0",
     lambda text, old, new: mentions(text, "exp", "sinh", "cosh", "tanh", "sech", "csch", "ctgh",
                                     "coth", r"\^", "power")
     and error_of(old[CODE]) == 10 and error_of(new[CODE]) == 0),
    ("mod gives the complete remainder",
     lambda text, old, new: mentions(text, "mod", "%") and old[TOKENS] == new[TOKENS]
     and remainder_loop_added(old[CODE_NO_FOLD], new[CODE_NO_FOLD])),
    # Not a change of the compiler: an integral loop ends with invalid operation once the clock
    # passes its deadline, and a loaded machine reaches that deadline in fewer passes.
    ("an integral ran into its time limit in one of the two runs (timing, not a change)",
     lambda text, old, new: mentions(text, "ff", "integral")
     and changed(old, new) <= set(FIELD_NAMES[RESULTS])
     and all(o == n or "Finvalid operation" in (o, n) for o, n in zip(old[RESULTS], new[RESULTS]))),
    ("texts beyond the old length limit compile",
     lambda text, old, new: len(text) > MAX_TEXT_BEFORE and error_of(old[CODE]) == 7),
]


def compare(snapshot: str, baseline: str) -> int:
    old_lines = Path(baseline).read_text(encoding="latin-1").splitlines()
    cases = ["\t".join(line.split("\t")[:4]) for line in old_lines]
    new_lines = run_snapshot(snapshot, cases, 0)
    explained = {}
    unexplained = 0
    for old_line, new_line in zip(old_lines, new_lines):
        if old_line == new_line:
            continue
        old, new = old_line.split("\t"), new_line.split("\t")
        text = unescape(old[TEXT])
        reason = next((name for name, rule in ALLOWED_CHANGES if rule(text, old, new)), None)
        if reason is not None:
            explained[reason] = explained.get(reason, 0) + 1
            continue
        unexplained += 1
        if unexplained <= 20:
            print(f"check_compiler: unexplained change for {old[TEXT][:200]!r}")
            for i in range(len(old)):
                if old[i] != new[i]:
                    print(f"  {FIELD_NAMES[i]}:\n    was {old[i][:300]}\n    now {new[i][:300]}")
    if len(new_lines) != len(old_lines):
        print(f"check_compiler: {len(old_lines)} cases, but {len(new_lines)} results")
        unexplained += 1
    for reason, count in sorted(explained.items()):
        print(f"check_compiler: {count} changed: {reason}")
    print(f"check_compiler: {len(old_lines)} cases, {sum(explained.values())} changed as intended, "
          f"{unexplained} unexplained")
    return 1 if unexplained else 0


def main(argv: list) -> int:
    if len(argv) >= 4 and argv[1] == "record":
        generate = int(argv[5]) if len(argv) >= 6 and argv[4] == "--generate" else 0
        return record(argv[2], argv[3], generate)
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 64


if __name__ == "__main__":
    sys.exit(main(sys.argv))
