# make run      install what building and running need, build, make the demo disc, start Shelfdex on it
# make test     install the test stack too, build, build the web edition, run every test
#               (the browser tests on its site among them); then the Release builds
# make release  Release builds of every target with g++ and with clang, warnings as errors
# make install  install into PREFIX (default /usr/local), staged under DESTDIR when given
# make deb      the Debian package of a g++ Release build, in BUILD-deb/ (needs only the build stack)
# make web      the web edition: the site, with the demo disc, in WEB_BUILD/site/
# make format   lay out every C++ file of the tree by .clang-format
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
WEB_BUILD ?= build-web
# The project's own builds treat warnings as errors; a plain CMake build does not.
CONFIGURE = cmake -S . -G Ninja -DSHELFDEX_WERROR=ON

.PHONY: run test build disc release release-build install deb bootstrap bootstrap-deb bootstrap-test bootstrap-web web clean sanitize format

bootstrap:
	@bash scripts/bootstrap.sh run

bootstrap-deb:
	@bash scripts/bootstrap.sh deb

bootstrap-test:
	@bash scripts/bootstrap.sh test

bootstrap-web:
	@bash scripts/bootstrap.sh web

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
	$(MAKE) --no-print-directory web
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

# The program compiled to WebAssembly by Emscripten, whose JavaScript optimizer finds
# Debian's acorn through NODE_PATH; the disc and the disc tool that makes the site
# come from the native build.
web: bootstrap-web $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target shelfdex-disc disc
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -G Ninja -B $(WEB_BUILD) -DSHELFDEX_WEB=ON -DSHELFDEX_WERROR=ON \
		-DCMAKE_BUILD_TYPE=Release
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	$(BUILD)/tools/shelfdex-disc web --disc $(BUILD)/disc --program $(WEB_BUILD)/program --out $(WEB_BUILD)/site

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: bootstrap-test
	$(CONFIGURE) -B $(BUILD)-asan -DSHELFDEX_SANITIZE=ON -DSHELFDEX_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

# The files git knows, so that nothing generated or untracked is touched.
format: bootstrap-test
	git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' \
	  'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-release $(BUILD)-clang $(BUILD)-deb $(WEB_BUILD)
