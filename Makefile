# The two commands of the README; everything else is plain CMake.
BUILD ?= build
JOBS ?= $(shell nproc)

WEB_BUILD ?= build-web

.PHONY: run test deps configure build bench fuzz sanitize clean web run-web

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
	rm -rf $(BUILD) build-asan build-fuzz $(WEB_BUILD)
