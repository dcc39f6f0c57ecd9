# make run      install what building and running need, build, make the demo disc, start Shelfdex on it
# make test     install the test stack too, build, build the web edition, run every test
#               (the browser tests on its site among them); then the Release builds
# make release  Release builds of every target with g++ and with clang, warnings as errors
# make install  install into PREFIX (default /usr/local), staged under DESTDIR when given
# make deb      the Debian package of the g++ Release build, in BUILD-release/
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The project's own builds treat warnings as errors; a plain CMake build does not.
CONFIGURE = cmake -S . -G Ninja -DSHELFDEX_WERROR=ON

.PHONY: run test build disc release release-build install deb bootstrap bootstrap-test clean sanitize

bootstrap:
	@bash scripts/bootstrap.sh run

bootstrap-test:
	@bash scripts/bootstrap.sh test

# A build folder that `make run` or `make install` makes first has no tests or
# benchmarks (their packages may be missing); `make test` adds them.
$(BUILD)/build.ninja: | bootstrap
	$(CONFIGURE) -B $(BUILD) -DSHELFDEX_TESTS=OFF -DSHELFDEX_BENCH=OFF

disc: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target shelfdex disc

run: disc
	cd $(BUILD)/run && ../src/shelfdex --disc ../disc $(ARGS)

build: bootstrap-test
	$(CONFIGURE) -B $(BUILD) -DSHELFDEX_TESTS=ON -DSHELFDEX_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# The browser tests (tests/web) open the site `make web` builds in build-web/site.
test: build
	@if $(MAKE) -n web >/dev/null 2>&1; then $(MAKE) --no-print-directory web; \
	else echo "no web target: the browser tests will be skipped"; fi
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory release

# What a packager builds: every target at -O3, where g++ warns of things -O2 does not.
release-build: bootstrap-test
	$(CONFIGURE) -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-release -j $(JOBS)

release: release-build
	$(CONFIGURE) -B $(BUILD)-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD)-clang -j $(JOBS)

install: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: release-build
	cd $(BUILD)-release && cpack -G DEB

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: bootstrap-test
	$(CONFIGURE) -B $(BUILD)-asan -DSHELFDEX_SANITIZE=ON -DSHELFDEX_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-release $(BUILD)-clang
