#!/usr/bin/env python3
"""The layering rules of the source tree that the include roots of the build cannot see.

The build already refuses an include that points up a layer or into another library's
internal/ folder: such a header is simply not in the including library's include root. What
the compiler would still accept is checked here, over every tracked C and C++ file:

- No relative include: every quoted include names a file of this repository from its root
  ("platform/engine/Object.h", "bench/CountedAllocations.h"), never "../x.h", "./x.h" or a
  bare "x.h" found beside the including file.
- Only platform/ and tools/ include third-party or operating-system headers. The game's own
  code (app/, scenes/, games/, core/, presentation/, shop/, services/) includes the C++
  standard library and this repository's headers alone; what it needs of SDL2, OpenGL,
  Bullet, SQLite, libcurl, FFmpeg, libpng, nlohmann/json or the OS it reaches through
  platform/. The test programs (tests/, bench/, fuzz/) may also include their frameworks
  (GoogleTest, Google Benchmark, cpp-httplib for the loopback server) and the POSIX headers
  they start processes, open sockets and drop privileges with, but no library the game is
  built on: they too reach those through platform/.
- A library's internal/ folder (platform/engine/internal/, platform/physics/internal/) is
  included from that library's own folder and from the test programs alone. The build refuses
  it too; this says so before anything compiles.
- No code line of platform/, presentation/, shop/ or services/ names a game (its folder name
  under games/, or "karung", "botol", "tebak", "quiz", in any case); comments may.

Each rule is one function of (file, its lines) that yields (line number, what is wrong);
adding a rule is one more such function in RULES. Run from anywhere; prints one line per
fault, "path:line: what is wrong", and exits 1 when there is any.
"""

import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')

# Folders whose files may include any header the machine has.
UNRESTRICTED = ("platform/", "tools/")
TEST_PROGRAMS = ("tests/", "bench/", "fuzz/")

CXX_STANDARD = set("""
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
    concepts condition_variable coroutine deque exception execution expected filesystem format
    forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
    iterator latch limits list locale map memory memory_resource mutex new numbers numeric
    optional ostream queue random ranges ratio regex scoped_allocator semaphore set
    shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
    string_view syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
    cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

TEST_FRAMEWORKS = ("gtest/", "gmock/", "benchmark/", "httplib.h")

POSIX = set("""
    aio.h arpa/inet.h dirent.h dlfcn.h fcntl.h glob.h grp.h netdb.h poll.h pthread.h pwd.h
    sched.h semaphore.h signal.h spawn.h syslog.h termios.h unistd.h
""".split())
POSIX_FOLDERS = ("sys/", "netinet/", "arpa/")


def tracked_sources():
    command = ["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others", "--exclude-standard"]
    listed = subprocess.run(command, check=True, capture_output=True, text=True).stdout.split("\0")
    return [path for path in listed if path.endswith(SOURCE_SUFFIXES)]


def includes(lines):
    for number, line in enumerate(lines, start=1):
        found = INCLUDE.match(line)
        if found:
            yield number, found.group(1), found.group(2)


def relative_includes(path, lines):
    for number, bracket, name in includes(lines):
        steps = name.split("/")
        if bracket == '"' and ("." in steps or ".." in steps or not (ROOT / name).is_file()):
            yield number, f'"{name}" is no path from the repository root; name the file from there'


def allowed_angle_include(path, name):
    if path.startswith(UNRESTRICTED) or name in CXX_STANDARD:
        return True
    if path.startswith(TEST_PROGRAMS):
        return name.startswith(TEST_FRAMEWORKS) or name in POSIX or name.startswith(POSIX_FOLDERS)
    return False


def outside_headers(path, lines):
    for number, bracket, name in includes(lines):
        if bracket == "<" and not allowed_angle_include(path, name):
            yield number, f"<{name}> is included outside platform/; reach it through platform/"


INTERNAL = re.compile(r"^(platform/[a-z]+/)internal/")


def internal_includes(path, lines):
    for number, bracket, name in includes(lines):
        owner = INTERNAL.match(name)
        if owner and not path.startswith((owner.group(1),) + TEST_PROGRAMS):
            yield number, f'"{name}" is internal to {owner.group(1)}; use its public headers'


# The system's own folders, which serve every game and so name none in their code (a comment may):
# what is a game's lives in games/<id>/ and reaches them through the game registry.
SYSTEM_FOLDERS = ("platform/", "presentation/", "shop/", "services/")
# Every game's folder name, and the words of the games' names that stand alone.
GAME_WORDS = ("karung", "botol", "tebak", "quiz")


def game_names():
    ids = sorted(entry.name for entry in (ROOT / "games").iterdir() if entry.is_dir())
    return re.compile("|".join(re.escape(word) for word in (*ids, *GAME_WORDS)), re.IGNORECASE)


GAME_NAME = game_names()


def code_only(lines):
    """Each line with its comments blanked out; string and character literals stay code."""
    in_block = False
    for line in lines:
        code = []
        i = 0
        quote = None
        while i < len(line):
            pair = line[i : i + 2]
            if in_block:
                if pair == "*/":
                    in_block = False
                    i += 2
                else:
                    i += 1
                continue
            if quote:
                code.append(line[i])
                if line[i] == "\\" and i + 1 < len(line):
                    code.append(line[i + 1])
                    i += 1
                elif line[i] == quote:
                    quote = None
                i += 1
                continue
            if pair == "//":
                break
            if pair == "/*":
                in_block = True
                i += 2
                continue
            if line[i] in "\"'":
                quote = line[i]
            code.append(line[i])
            i += 1
        yield "".join(code)


def game_names_in_system_code(path, lines):
    if not path.startswith(SYSTEM_FOLDERS):
        return
    for number, code in enumerate(code_only(lines), start=1):
        found = GAME_NAME.search(code)
        if found:
            yield number, f'names the game "{found.group(0)}"; what is a game\'s belongs in games/'


RULES = [relative_includes, outside_headers, internal_includes, game_names_in_system_code]


def main():
    faults = 0
    for path in tracked_sources():
        lines = (ROOT / path).read_text(encoding="utf-8", errors="replace").splitlines()
        for rule in RULES:
            for number, why in rule(path, lines):
                print(f"{path}:{number}: {why}")
                faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
