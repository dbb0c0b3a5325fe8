# The two entry points: `make play` and `make test`. Each installs what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# The window tests draw on a virtual display with Mesa's software renderer.
DISPLAY_RUN = xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1

.PHONY: deps configure build play promo-demo test test-asan fuzz fuzz-build soak bench format-check clean \
	web web-serve test-web replays

deps:
	@bash tools/install-deps.sh

# What the web build and its browser test need besides the desktop's packages.
.PHONY: deps-web
deps-web:
	@bash tools/install-deps.sh web

# The test targets build with warnings as errors; `make play` keeps what the folder was set up with.
WERROR ?=
WERROR_FLAG = $(if $(WERROR),-DTAVORO_WERROR=$(WERROR))

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/app/tavoro $(ARGS)

# The hub's promotion panel fed by a content server on 127.0.0.1 with three games of its own.
promo-demo: build
	@bash tools/promo-demo.sh $(BUILD) $(ARGS)

test: WERROR = ON
test: build
	@cd $(BUILD) && $(DISPLAY_RUN) ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS)
	@$(MAKE) --no-print-directory deps-web
	@$(MAKE) --no-print-directory web
	@$(MAKE) --no-print-directory test-web

# Every test runs once: a flaky test fails the run. GCC 12's sanitizer runtime takes a library's
# thread-local block that happens to start 16 bytes into a page (the GL driver and the modules
# the window tests open have such blocks) for one of a glibc older than 2.25 and reads its bounds
# from the allocator's chunk header; LeakSanitizer's exit-time tracer then faults scanning them
# ("Tracer caught signal 11"). intercept_tls_get_addr=0 leaves those blocks to the allocator,
# which knows their real bounds. LeakSanitizer lists the suppressions it used after a program's
# last line; print_suppressions=0 keeps that list out, so what the program itself wrote last
# (the frame report, say) stays its last line.
ASAN_RUN = ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-suppressions.txt:print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVORO_SANITIZE=ON -DTAVORO_WERROR=ON -DTAVORO_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(ASAN_RUN) $(DISPLAY_RUN) ctest --output-on-failure -j $(JOBS)

# The web build's folder over HTTP for a browser: on 127.0.0.1 and a free port it prints, or
# HOST=0.0.0.0 for a phone on the same network, PORT=N for a port of your choice.
WEB_BUILD ?= build-web
HOST ?= 127.0.0.1
PORT ?= 0

web-serve:
	@python3 tools/web/serve.py $(WEB_BUILD)/site --host $(HOST) --port $(PORT)

# The golden replays of tests/data/replays recorded again, a short bot run of each game, which
# `make test` plays back: for a change that alters a game's behaviour on purpose (its commit
# says why).
replays: build
	@bash tools/record-replays.sh $(BUILD)

# The page played in Debian's headless chromium as a phone (tools/web/test/browser-test.mjs).
test-web: deps-web
	@bash tools/web/test/run.sh $(WEB_BUILD)

# Every parser of outside text under libFuzzer, clang, AddressSanitizer and UndefinedBehavior-
# Sanitizer, side by side for FUZZ_SECONDS each; `make test` runs a short smoke of each.
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 20
FUZZ_TARGETS = game_data bakiak_level skin_catalogue quiz_bank balapkarung_level \
	promo_catalogue network_settings replay

fuzz-build:
	@bash tools/install-deps.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAVORO_FUZZ=ON -DTAVORO_TESTS=OFF -DTAVORO_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@bash tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The bot plays LEVELS levels of every game that has one and reports the heap at the start and
# the end (the bots' own line per level is left out of what is shown; build/soak.log has it);
# then TRIALS kill trials of the save path.
LEVELS ?= 1000
TRIALS ?= 200

soak: build
	@rm -rf $(BUILD)/soak-data
	@$(BUILD)/app/tavoro --soak $(LEVELS) --data-dir $(BUILD)/soak-data >$(BUILD)/soak.log 2>&1; \
	  status=$$?; grep -Ev '^[a-z]+ (level|match|quiz) [0-9]+: ' $(BUILD)/soak.log; exit $$status
	@cd $(BUILD) && TAVORO_KILL_TRIALS=$(TRIALS) TAVORO_SOURCE_DIR=$(CURDIR) ./tests/test_app --gtest_filter='StopTest.AGameKilled*'

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# The game as a page in $(WEB_BUILD)/site (index.html, tavoro.js, .wasm, .data), built with
# emscripten against the libraries tools/web/build-deps.sh builds for it once per build folder.
WEB_DEPS ?= $(WEB_BUILD)/deps/prefix

web:
	@set -e; if [ -f tools/web/emscripten-env.sh ]; then . tools/web/emscripten-env.sh; fi; \
	  if [ -f tools/web/build-deps.sh ]; then bash tools/web/build-deps.sh $(WEB_BUILD); fi; \
	  emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DTAVORO_WEB_DEPS=$(WEB_DEPS) >/dev/null; \
	  cmake --build $(WEB_BUILD) -j $(JOBS)

# Every tracked C++ file keeps the layering rules the include roots cannot see (no relative
# include, no outside header beyond platform/ and tools/), and is laid out as the project's
# .clang-format says.
format-check: deps
	@python3 tools/check-layers.py
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
