# The two commands of the README; everything else is plain CMake.
BUILD ?= build
JOBS ?= $(shell nproc)

WEB_BUILD ?= build-web

.PHONY: run test deps configure build bench fuzz sanitize clean web run-web run-release-local

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DKZ_DEV_SETTINGS=ON -DKZ_WEB_BUILD=$(abspath $(WEB_BUILD)) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game, its local servers and the balance tool; the tests and benchmarks wait for `make test`.
run: deps
	@scripts/run-game.sh --check-display
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target kenzuli devserver balance
	@scripts/run-game.sh $(BUILD)

# The browser build: the site in $(WEB_BUILD)/site.
web: deps
	@JOBS=$(JOBS) scripts/build-web.sh $(WEB_BUILD)

run-web: web build
	@scripts/run-web.sh $(WEB_BUILD) $(BUILD)

# The release path on this machine: the browser build with release settings (throw-away secrets)
# served by nginx over https with a test authority, on 127.0.0.1:8443, its time server on :8444
# (KZ_RELEASE_SITE_PORT, KZ_RELEASE_TIME_PORT).
RELEASE_LOCAL ?= build-release-local
run-release-local: deps
	@JOBS=$(JOBS) scripts/run-release-local.sh $(RELEASE_LOCAL)

test: build web
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build web
	@scripts/bench-report.sh $(BUILD)

sanitize: deps
	@JOBS=$(JOBS) scripts/sanitize.sh build-asan

FUZZ_SECONDS ?= 60
fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WEB_BUILD) $(RELEASE_LOCAL)
