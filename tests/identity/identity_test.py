#!/usr/bin/env python3
"""The same calculator on every target: each key sequence of TABLE run by
`qkt keys` on the reference and on each other target must give the same
state, every field of its JSON equal (the display, the 80 bits of each
number, the rest). Usage: identity_test.py TABLE REFERENCE_QKT OTHER_QKT...
(each QKT a program run as `QKT keys TOKEN...`)."""
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def run(qkt, tokens):
    done = subprocess.run([qkt, 'keys', *tokens], capture_output=True, text=True, timeout=300)
    try:
        state = json.loads(done.stdout)
    except json.JSONDecodeError:
        state = None
    return {'status': done.returncode, 'state': state, 'stderr': done.stderr.strip()}


def differences(a, b, path=''):
    """The fields (as paths) where two results differ."""
    if isinstance(a, dict) and isinstance(b, dict):
        out = []
        for k in sorted(set(a) | set(b)):
            out += differences(a.get(k), b.get(k), f'{path}.{k}' if path else k)
        return out
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        return [d for i, (x, y) in enumerate(zip(a, b)) for d in differences(x, y, f'{path}[{i}]')]
    return [] if a == b else [path]


def main():
    table, reference, *others = sys.argv[1:]
    with open(table) as f:
        sequences = [line.split() for line in f if line.strip() and not line.startswith('#')]
    targets = [reference, *others]
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = {t: list(pool.map(lambda s, t=t: run(t, s), sequences)) for t in targets}
    passed = failed = 0
    for i, tokens in enumerate(sequences):
        ref = results[reference][i]
        bad = []
        if ref['state'] is None:
            bad.append(f'  {reference}: no state (status {ref["status"]}): {ref["stderr"]}')
        for other in others:
            got = results[other][i]
            fields = differences(ref, got)
            if fields:
                shown = ', '.join(f'{f}: {lookup(ref, f)!r} / {lookup(got, f)!r}' for f in fields[:6])
                bad.append(f'  {other}: {shown}' + (' ...' if len(fields) > 6 else ''))
        if bad:
            failed += 1
            print(f'FAIL qkt keys {" ".join(tokens)}')
            print('\n'.join(bad))
        else:
            passed += 1
    print(f'{passed} passed, {failed} failed')
    return 1 if failed or not passed else 0


def lookup(value, path):
    """The value at a path of differences()."""
    for part in path.replace('[', '.[').split('.'):
        if not part:
            continue
        if part.startswith('['):
            value = value[int(part[1:-1])] if isinstance(value, list) else None
        else:
            value = value.get(part) if isinstance(value, dict) else None
    return value


if __name__ == '__main__':
    sys.exit(main())
