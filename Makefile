# make run: build and start the dialog.  make test: build everything and run all tests.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES = g++ cmake ninja-build make libgtest-dev libbenchmark-dev qt6-base-dev \
           fonts-arphic-uming
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target zeq
	$(BUILD)/src/ui/zeq

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Stage benchmarks, then the sheet run: zeq-cli against ezdxf, MB/s, growth, memory, corpus.
# Both run on one core (core 1) for steadier figures.
PIN = $(shell taskset -c 1 true 2>/dev/null && echo taskset -c 1)
bench: build
	$(PIN) $(BUILD)/bench/zeq_bench --benchmark_out=$(BUILD)/bench/stage_benchmarks.json \
	  --benchmark_out_format=json
	/usr/bin/python3 bench/run_sheet_bench.py --build $(BUILD) \
	  --bench-json $(BUILD)/bench/stage_benchmarks.json

clean:
	rm -rf $(BUILD)
