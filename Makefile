# The two commands of the README; everything else is plain CMake, configured from CMakePresets.json.
BUILD ?= build
JOBS ?= $(shell nproc)
# WERROR=ON (CI) makes every warning an error in each build folder the targets configure.
WERROR ?= OFF

WEB_BUILD ?= build-web

.DEFAULT_GOAL := build

.PHONY: run test deps configure build bench fuzz sanitize tsan tidy clean web run-web run-release-local

# The Debian packages: `make run` and `make test` install what is missing first; the other targets
# expect them (run `make deps` once on a fresh machine).
deps:
	@scripts/install-deps.sh

configure:
	@cmake --preset dev -B $(BUILD) -DKZ_WEB_BUILD=$(abspath $(WEB_BUILD)) -DKZ_WERROR=$(WERROR) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game, its local servers and the balance tool; the tests and benchmarks wait for `make test`.
run: deps
	@scripts/run-game.sh --check-display
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target kenzuli devserver balance
	@scripts/run-game.sh $(BUILD)

# The browser build: the site in $(WEB_BUILD)/site.
web:
	@JOBS=$(JOBS) WERROR=$(WERROR) scripts/build-web.sh $(WEB_BUILD)

run-web: web build
	@scripts/run-web.sh $(WEB_BUILD) $(BUILD)

# The release path on this machine: the browser build with release settings (throw-away secrets)
# served by nginx over https with a test authority, on 127.0.0.1:8443, its time server on :8444
# (KZ_RELEASE_SITE_PORT, KZ_RELEASE_TIME_PORT).
RELEASE_LOCAL ?= build-release-local
run-release-local:
	@JOBS=$(JOBS) scripts/run-release-local.sh $(RELEASE_LOCAL)

test: deps
	@$(MAKE) --no-print-directory build web
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build web
	@scripts/bench-report.sh $(BUILD)

sanitize:
	@JOBS=$(JOBS) WERROR=$(WERROR) scripts/sanitize.sh build-asan

# The HTTP client's own tests, which run its worker thread, under ThreadSanitizer.
tsan:
	@JOBS=$(JOBS) WERROR=$(WERROR) scripts/tsan.sh build-tsan

# clang-tidy with the project's .clang-tidy over the game's and the tools' sources.
tidy:
	@JOBS=$(JOBS) scripts/tidy.sh build-tidy

FUZZ_SECONDS ?= 60
fuzz:
	@JOBS=$(JOBS) WERROR=$(WERROR) scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-tsan build-tidy build-fuzz $(WEB_BUILD) $(RELEASE_LOCAL)
