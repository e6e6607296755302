"""What the outside-reader scripts share: failures gathered, not fatal, and commands that must succeed."""
import subprocess

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args, expect=0):
    p = subprocess.run(args, capture_output=True, text=True)
    if p.returncode != expect:
        raise SystemExit("%s exited %d (expected %d): %s" % (args, p.returncode, expect, p.stderr))
    return p


def rgba(path):
    from PIL import Image
    return Image.open(path).convert("RGBA")
