# make run      install what building and running need, build, make the demo disc, start Shelfdex on it
# make test     install the test stack too, build, run every test; then the Release builds
# make release  Release builds of every target with g++ and with clang, warnings as errors
# make install  install into PREFIX (default /usr/local), staged under DESTDIR when given
# make deb      the Debian package of a g++ Release build, in BUILD-deb/ (needs only the build stack)
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The project's own builds treat warnings as errors; a plain CMake build does not.
CONFIGURE = cmake -S . -G Ninja -DSHELFDEX_WERROR=ON

.PHONY: run test build disc release release-build install deb bootstrap bootstrap-deb bootstrap-test clean sanitize

bootstrap:
	@bash scripts/bootstrap.sh run

bootstrap-deb:
	@bash scripts/bootstrap.sh deb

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

test: build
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

# The package is made without the tests and benchmarks, so that it needs no test stack.
deb: bootstrap-deb
	$(CONFIGURE) -B $(BUILD)-deb -DCMAKE_BUILD_TYPE=Release -DSHELFDEX_TESTS=OFF -DSHELFDEX_BENCH=OFF
	cmake --build $(BUILD)-deb -j $(JOBS)
	cd $(BUILD)-deb && cpack -G DEB

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: bootstrap-test
	$(CONFIGURE) -B $(BUILD)-asan -DSHELFDEX_SANITIZE=ON -DSHELFDEX_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-release $(BUILD)-clang $(BUILD)-deb
