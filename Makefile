# The two commands of the project: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# WERROR=ON makes every compiler warning an error (CI builds so).
WERROR ?= OFF
# Debian packages the build needs, and those the tests of the desktop program
# use (a virtual X server, a way to type into it, a window manager); installed
# when missing.
PACKAGES = cmake g++ make pkg-config libgtest-dev libpng-dev libsdl2-dev libx11-dev libfreetype-dev fonts-dejavu-core xfonts-75dpi
TEST_PACKAGES = xvfb xdotool x11-utils imagemagick openbox
FUZZ_PACKAGES = clang libclang-rt-14-dev
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps test-deps configure build test sanitize soak run bench fuzz install clean

all: build

define install_missing
	@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

test-deps:
	$(call install_missing,$(TEST_PACKAGES))

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQKT_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build test-deps
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole test suite again, built with AddressSanitizer (and LeakSanitizer)
# and UndefinedBehaviorSanitizer.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp
sanitize: deps test-deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQKT_SANITIZE=ON -DQKT_WERROR=$(WERROR) >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@$(SANITIZE_ENV) ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# One million random tokens through the sanitizer build (not part of make test).
soak: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQKT_SANITIZE=ON -DQKT_WERROR=$(WERROR) >/dev/null
	@cmake --build build-asan -j $(JOBS) --target qkt_soak
	@$(SANITIZE_ENV) build-asan/qkt_soak 1000000

run: build
	$(BUILD)/qktcalc

# PREFIX=/usr/local by default; DESTDIR works as usual.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Figures of speed, start-up, idle cost and memory against xcalc and
# galculator (installed by the script when missing); a few minutes.
bench: build
	@sh bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)

# Fuzzing with libFuzzer (clang): each target FUZZ_SECONDS seconds, new inputs
# kept in build-fuzz/corpus-*, crashes in build-fuzz/.
FUZZ_SECONDS ?= 60
fuzz: deps
	$(call install_missing,$(FUZZ_PACKAGES))
	@cmake -S . -B build-fuzz -DQKT_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target qkt_fuzz_keys qkt_fuzz_settings qkt_fuzz_program_file
	@for t in keys settings program_file; do \
	  mkdir -p build-fuzz/corpus-$$t && cp -n fuzz/corpus/$$t/* build-fuzz/corpus-$$t/ 2>/dev/null; \
	  (cd build-fuzz && ./qkt_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=512 -timeout=20 -rss_limit_mb=2048 corpus-$$t) || exit 1; \
	done
