# make run: build and start the dialog.  make test: build everything and run all tests.
# make test-sanitize: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
# make fuzz: replay the fuzz corpus and findings, then fuzz for FUZZ_TIME seconds.
# make windows: the Windows programs cross-built, tested under Wine, compared with the Linux
# build, packaged as a zip and an installer.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES = g++ cmake ninja-build make libgtest-dev libbenchmark-dev qt6-base-dev \
           fonts-arphic-uming qt6-translations-l10n libcgal-dev libeigen3-dev libgmp-dev libmpfr-dev \
           desktop-file-utils appstream
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
FUZZ_TIMEOUT ?= 2
FUZZ_PACKAGES = clang libclang-rt-14-dev llvm python3
# The Windows build: the cross compiler, Wine and its fonts to run the programs and tests,
# Xvfb (with xauth for xvfb-run) for the dialog, openbox, xdotool, xclip and ImageMagick to
# drive zeq.exe and take its picture, NSIS and zip to package, Python to compare the outputs.
WIN_BUILD ?= build-win
WIN_PACKAGES = g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 xvfb xauth nsis zip \
               python3 fonts-wine fonts-arphic-uming openbox xdotool xclip imagemagick
ZEQ_DXF_CORPUS ?= ../shared/dxf-corpus
# The sheet run compares with ezdxf, measures peak memory and profiles.
BENCH_PACKAGES = python3 python3-ezdxf time linux-perf
# Sanitizer runs stop at the first report, with a stack, and find every leak.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen

.PHONY: check-format deps configure build run test bench clean deps-fuzz deps-bench test-sanitize fuzz \
        fuzz-coverage measure-bounds deps-windows windows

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

# Stage benchmarks, then the sheet run: zeq-cli against ezdxf, MB/s, growth, memory, corpus;
# then the torsion run (zeq-cli --torsion on the IPE 200, growth to 10^6 elements, validation)
# and the CAD run (the CAD reading as a whole process against ezdxf.readfile on the sheet and
# its INSERT variant, and the growth of the joining's benchmarks), whose lines go after the
# sheet run's in bench/results/latest.md. The joining's benchmarks (BM_CadLoops) have a JSON
# of their own: the sheet run's growth table is that of the design's stages.
# Both run on one core for steadier figures: BENCH_CPU, core 1 unless given (on a shared host,
# a core whose neighbour is busy can run at half speed). The repetitions run in random order
# among all benchmarks, so that a busy spell of the host spoils a few, not all five of one.
BENCH_CPU ?= 1
PIN = $(shell taskset -c $(BENCH_CPU) true 2>/dev/null && echo taskset -c $(BENCH_CPU))
bench: deps-bench build
	$(PIN) $(BUILD)/bench/zeq_bench --benchmark_out=$(BUILD)/bench/stage_benchmarks.json \
	  --benchmark_out_format=json --benchmark_repetitions=5 \
	  --benchmark_enable_random_interleaving=true --benchmark_filter=-BM_CadLoops
	$(PIN) $(BUILD)/bench/zeq_bench --benchmark_out=$(BUILD)/bench/cad_stage_benchmarks.json \
	  --benchmark_out_format=json --benchmark_repetitions=3 \
	  --benchmark_enable_random_interleaving=true --benchmark_filter=BM_CadLoops
	/usr/bin/python3 bench/run_sheet_bench.py --build $(BUILD) --perf --ezdxf-runs 3 --cpu $(BENCH_CPU) \
	  --bench-json $(BUILD)/bench/stage_benchmarks.json
	/usr/bin/python3 bench/torsion/run_torsion_bench.py --build $(BUILD) --cpu $(BENCH_CPU) \
	  > $(BUILD)/bench/torsion_results.md
	mkdir -p bench/results && { printf '\n# Torsion (bench/torsion/run_torsion_bench.py)\n\n'; \
	  cat $(BUILD)/bench/torsion_results.md; } >> bench/results/latest.md
	cat $(BUILD)/bench/torsion_results.md
	/usr/bin/python3 bench/run_cad_bench.py $(BUILD)/bench/zeq_cad_timer --cli $(BUILD)/src/cli/zeq-cli \
	  --cpu $(BENCH_CPU) --ezdxf-runs 3 --stage-json $(BUILD)/bench/cad_stage_benchmarks.json \
	  > $(BUILD)/bench/cad_results.txt
	{ printf '\n# CAD reading (bench/run_cad_bench.py)\n\n```\n'; cat $(BUILD)/bench/cad_results.txt; \
	  printf '```\n'; } >> bench/results/latest.md
	cat $(BUILD)/bench/cad_results.txt

clean:
	rm -rf $(BUILD)

# Every tracked C++ file as clang-format (the repository's .clang-format) writes it.
check-format:
	@$(MAKE) --no-print-directory deps PACKAGES="clang-format git"
	tools/check_format.sh

deps-bench:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(BENCH_PACKAGES)"

deps-windows:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(WIN_PACKAGES)"

deps-fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"

# gcc's -fsanitize=undefined leaves out float-to-int conversion, which matters here.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEQ_SANITIZE=ON \
	  -DZEQ_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow"
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# Inputs that run out of time or memory in the (slower) fuzz build are judged in the release
# build, by the same bound measurement as the damaged-input rows.
fuzz: deps-fuzz configure
	cmake --build $(BUILD) -j $(JOBS) --target damaged_bounds
	fuzz/run_fuzz.sh --time $(FUZZ_TIME) --timeout $(FUZZ_TIMEOUT) --build $(FUZZ_BUILD) \
	  --bounds $(BUILD)/tests/damaged/damaged_bounds

fuzz-coverage: deps-fuzz
	fuzz/coverage.sh --build $(FUZZ_BUILD)/coverage

# Time and peak memory of every damaged-input row, in the release build.
measure-bounds: configure
	cmake --build $(BUILD) -j $(JOBS) --target damaged_bounds
	$(BUILD)/tests/damaged/damaged_bounds

# zeq-cli.exe, zeq.exe and the tests, built with mingw-w64 and run under Wine on a virtual
# screen; zeq.exe driven through a read and a computation; zeq-cli.exe against the Linux
# zeq-cli on the examples and the corpus; zeq-1.0.0.2-win64.zip and the installer, which is
# installed and uninstalled under Wine.
windows: deps-windows build
	packaging/windows/build_windows.sh --build $(WIN_BUILD) --linux-cli $(BUILD)/src/cli/zeq-cli \
	  --corpus $(ZEQ_DXF_CORPUS) --jobs $(JOBS)
