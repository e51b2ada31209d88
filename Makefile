# Entry points; everything real happens in CMake.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test fresh-check bench screenshots package install asan fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds, makes the bundled sample and opens it in the window.
run: build
	@cmake --build $(BUILD_DIR) --target sample >/dev/null
	@$(BUILD_DIR)/bin/morvik $(BUILD_DIR)/sample/sample.avi

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The README's set-up in a new, minimal Debian 12 made with mmdebstrap: `make test`, then
# `make run` on a virtual display until the window shows (needs root or sudo, and a long while).
fresh-check:
	@bash scripts/fresh-check.sh $(BUILD_DIR)/fresh-check.log

# A Debian package in $(BUILD_DIR)/: sudo apt install ./$(BUILD_DIR)/morvik_*.deb
package: build
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null && ls morvik_*.deb

# The program, its desktop entry and its icon under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX) --component program

bench: build
	@cmake --build $(BUILD_DIR) --target benchmarks
	@bash bench/run.sh $(BUILD_DIR)

# Pictures in $(BUILD_DIR)/screenshots: every view of the window at scale 1, 1.5 and 2, the
# panels and dialogs on their own (also with a large font, a dark palette, in French and in
# German), the office exports, and in screenshots/realwindow the real window on a 1600x1000
# screen at 100, 150 and 200 % with the settings, the shortcut table and the RIFF report, and
# in French and German.
screenshots: build
	@cmake --build $(BUILD_DIR) --target screenshots
	@QT_QPA_PLATFORM=offscreen MORVIK_SCREENSHOTS=$(abspath $(BUILD_DIR))/screenshots \
		$(BUILD_DIR)/bin/test_ui --gtest_filter='Screenshots.*' >/dev/null
	@MORVIK_SCREENSHOTS=$(abspath $(BUILD_DIR))/screenshots $(BUILD_DIR)/bin/test_realwindow \
		--gtest_filter='RealWindowTest.EveryWindowFitsTheScreenAtEachScale:RealWindowTest.TheProgramSpeaksTheDesktopsLanguage' | grep -E 'SKIPPED|FAILED|skipped' || true
	@bash scripts/office-screenshots.sh $(BUILD_DIR)

# Tests under AddressSanitizer and UBSan, in a build folder of their own.
asan:
	@$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug CMAKE_FLAGS=-DMORVIK_SANITIZE=ON

# Each fuzz target (fuzz/targets) built with clang, libFuzzer, ASan and UBSan in a build
# folder of its own and run FUZZ_SECONDS, FUZZ_JOBS at a time; what it finds goes into
# fuzz/corpus and fuzz/regressions, which `make test` replays.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?= $(basename $(notdir $(wildcard fuzz/targets/*.cpp)))
fuzz:
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
		-DCMAKE_CXX_COMPILER=clang++-14 -DMORVIK_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR) build-asan build-fuzz
