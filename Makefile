# Everything a fresh Debian 12 machine needs, in two commands:
#   make run    installs what is missing, builds and starts Ombrelis
#   make test   installs what is missing, builds and runs every test
# and `make web` builds the web page, build-web/ombrelis.html.

BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-tests
BENCH_BUILD_DIR ?= build-bench
WEB_BUILD_DIR ?= build-web
WEB_PAGE = $(abspath $(WEB_BUILD_DIR))/ombrelis.html
CMAKE ?= cmake
# WERROR=ON turns compiler warnings into errors (continuous integration does).
WERROR ?= OFF

# Whole trees built from scratch compile a batch of sources at a time (about
# half the compiler's time); UNITY_BUILD=OFF builds file by file.
UNITY_BUILD ?= ON

# The test tree is built with Clang: with the sanitizers it compiles our sources
# in about half GCC's time. The release tree and its .deb stay with GCC, so both
# compilers' warnings are checked.
TEST_CXX ?= clang++

.PHONY: run build package test check-format deps test-deps web bench clean

# `make run` installs only what building and running the programs needs; the
# browser, emscripten and the test tools come with `make web` and `make test`.
deps:
	@bash scripts/install-deps.sh run

test-deps:
	@bash scripts/install-deps.sh test

# The web page: the core compiled to WebAssembly, inlined into one HTML file.
web:
	@bash scripts/install-deps.sh web
	WERROR=$(WERROR) bash web/build-page.sh $(WEB_BUILD_DIR)

# The one build users get: `make run`, `cmake --install` and the .deb share it.
build: deps
	$(CMAKE) -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRELIS_BUILD_TESTS=OFF -DOMBRELIS_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=$(UNITY_BUILD) -DOMBRELIS_WERROR=$(WERROR)
	$(CMAKE) --build $(BUILD_DIR)

# The .deb carries the web page too.
package: build web
	@bash scripts/install-deps.sh package
	$(CMAKE) -S . -B $(BUILD_DIR) -DOMBRELIS_WEB_PAGE=$(WEB_PAGE)
	cd $(BUILD_DIR) && cpack -G DEB

run: build
	@bash scripts/run.sh $(BUILD_DIR)/bin/ombrelis

# Test programs and end-to-end scripts run side by side, one per core; each
# has its own files and virtual display (tests/e2e/e2e_lib.sh).
TEST_JOBS ?= $(shell nproc)

test: test-deps package
	$(CMAKE) -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=$(TEST_CXX) -DOMBRELIS_SANITIZE=ON -DOMBRELIS_PACKAGE_DIR=$(CURDIR)/$(BUILD_DIR) -DOMBRELIS_WEB_PAGE=$(WEB_PAGE) -DOMBRELIS_WERROR=$(WERROR) -DCMAKE_UNITY_BUILD=$(UNITY_BUILD)
	$(CMAKE) --build $(TEST_BUILD_DIR)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure --timeout 600 -j $(TEST_JOBS) $(CTEST_ARGS)

# Fails on a C++ file that clang-format would change (scripts/check-format.sh).
check-format: test-deps
	@bash scripts/check-format.sh

bench: test-deps web
	$(CMAKE) -S . -B $(BENCH_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRELIS_BUILD_TESTS=OFF -DOMBRELIS_BUILD_BENCH=ON
	$(CMAKE) --build $(BENCH_BUILD_DIR)
	bash bench/cli_vs_base64.sh $(BENCH_BUILD_DIR)/bin/ombrelis-cli
	bash bench/cli_clean.sh $(BENCH_BUILD_DIR)/bin/ombrelis-cli
	bash bench/cli_decode_stray.sh $(BENCH_BUILD_DIR)/bin/ombrelis-cli
	bash bench/inspector/inspect_vs_clean.sh $(BENCH_BUILD_DIR)/bin/ombrelis-cli
	bash bench/scanner/scan_vs_rg.sh $(BENCH_BUILD_DIR)/bin/ombrelis-cli
	bash bench/shred_vs_shred.sh $(BENCH_BUILD_DIR)/bin/ombrelis-cli
	bash bench/rtf_vs_unrtf.sh $(BENCH_BUILD_DIR)/bin/ombrelis-cli
	$(BENCH_BUILD_DIR)/bin/bench_sources
	$(BENCH_BUILD_DIR)/bin/bench_codec
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD_DIR)/bin/bench_mainwindow
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD_DIR)/bin/bench_spelling
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD_DIR)/bin/bench_inspector_window
	/usr/bin/python3 bench/web/page_vs_cli.py $(WEB_PAGE) $(BENCH_BUILD_DIR)/bin/ombrelis-cli

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR) $(BENCH_BUILD_DIR) $(WEB_BUILD_DIR)
