# Entry points: `make run` starts the program, `make test` builds and runs every test.
# The other targets serve CI and developers: sanitize, fuzz, bench.

JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
BUILD   ?= build
ASAN    ?= build-asan
FUZZ    ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: run test deps build format-check sanitize fuzz bench clean

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/torvane

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Fails, naming each file, when a tracked C++ file differs from the house format (.clang-format).
format-check: deps
	@scripts/check-format.sh

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTORVANE_SANITIZE=ON -DTORVANE_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && QT_QPA_PLATFORM=offscreen \
	    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure -j $(JOBS)

# The file decoders under libFuzzer with ASan and UBSan, for FUZZ_SECONDS.
fuzz: deps
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DTORVANE_FUZZ=ON -DTORVANE_QT=OFF -DTORVANE_TESTS=OFF -DTORVANE_BENCH=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_decode
	mkdir -p $(FUZZ)/corpus
	$(FUZZ)/fuzz/fuzz_decode -max_total_time=$(FUZZ_SECONDS) -max_len=20000 -print_final_stats=1 \
	    $(FUZZ)/corpus fuzz/seeds

# The quick benchmarks, the memory that dialogs and reopened images keep (on Xvfb, where
# windows hand their icons to the window manager), then the link's transfers on a
# pseudo-terminal (about two minutes).
bench: build
	$(BUILD)/bench/torvane_bench
	xvfb-run -a env QT_QPA_PLATFORM=xcb $(BUILD)/bench/memory/torvane_memory_bench
	xvfb-run -a $(BUILD)/bench/startup/torvane_startup_bench $(BUILD)/src/torvane \
	    $(BUILD)/bench/startup/torvane_bare_window
	$(BUILD)/bench/link/torvane_link_bench

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
