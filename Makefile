# The two commands of the README: `make demo` and `make test`.
# Both install the Debian packages they need first.

BUILD         ?= build
TEST_BUILD    ?= build-asan
RELEASE_BUILD ?= build-release
TSAN_BUILD    ?= build-tsan
FUZZ_BUILD    ?= build-fuzz
JOBS          ?= $(shell nproc)
CMAKE_COMMON = -G Ninja -DVC_WERROR=ON

.PHONY: all deps build demo test test-asan test-release test-tsan test-fuzz clean

all: build

deps:
	@tools/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	tools/demo.sh $(BUILD)

# Everything under AddressSanitizer and UBSan, everything again in an
# optimised Release build (whose warnings differ), the concurrency tests also
# under ThreadSanitizer, then a short run of every fuzz target.
test: deps
	$(MAKE) test-asan
	$(MAKE) test-release
	$(MAKE) test-tsan
	$(MAKE) test-fuzz

test-asan:
	cmake -S . -B $(TEST_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DVC_SANITIZE=address,undefined
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-release:
	cmake -S . -B $(RELEASE_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-tsan:
	cmake -S . -B $(TSAN_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DVC_SANITIZE=thread
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp $(TSAN_OPTIONS)" \
	  ctest --output-on-failure -j $(JOBS) --timeout 600 -L concurrency

test-fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DVC_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) -L fuzz

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(RELEASE_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
