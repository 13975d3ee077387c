# Everything a fresh Debian 12 machine needs, in two commands:
#   make run    installs what is missing, builds and starts Ombrelis
#   make test   installs what is missing, builds and runs every test

BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-tests
CMAKE ?= cmake

.PHONY: run build test deps bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	$(CMAKE) -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBRELIS_BUILD_TESTS=OFF -DOMBRELIS_BUILD_BENCH=OFF
	$(CMAKE) --build $(BUILD_DIR)

run: build
	@bash scripts/run.sh $(BUILD_DIR)/bin/ombrelis

test: deps
	$(CMAKE) -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOMBRELIS_SANITIZE=ON
	$(CMAKE) --build $(TEST_BUILD_DIR)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure --timeout 600

bench: deps
	$(CMAKE) -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBRELIS_BUILD_TESTS=OFF -DOMBRELIS_BUILD_BENCH=ON
	$(CMAKE) --build $(BUILD_DIR)
	bash bench/cli_vs_base64.sh $(BUILD_DIR)/bin/ombrelis-cli
	bash bench/cli_clean.sh $(BUILD_DIR)/bin/ombrelis-cli
	$(BUILD_DIR)/bin/bench_codec
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/bench_mainwindow

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR)
