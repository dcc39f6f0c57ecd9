# make run   install what is missing, build, make the demo disc, start Shelfdex on it
# make test  install what is missing, build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)
GENERATOR_STAMP := $(BUILD)/build.ninja

.PHONY: run test build disc bootstrap clean sanitize

bootstrap:
	@bash scripts/bootstrap.sh

$(GENERATOR_STAMP): | bootstrap
	cmake -S . -B $(BUILD) -G Ninja

build: bootstrap $(GENERATOR_STAMP)
	cmake --build $(BUILD) -j $(JOBS)

disc: build
	cmake --build $(BUILD) --target disc

run: disc
	cd $(BUILD)/run && ../src/shelfdex --disc ../disc $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: bootstrap
	cmake -S . -B $(BUILD)-asan -G Ninja -DSHELFDEX_SANITIZE=ON -DSHELFDEX_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan
