# The two commands of the project: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# WERROR=ON makes every compiler warning an error (CI builds so).
WERROR ?= OFF
# The debug information of the builds with it (CI takes the line tables
# alone, -g1: enough for the stacks the sanitizers and valgrind print, and a
# quarter less time to compile).
DEBUG_FLAGS ?= -g
BUILD_FLAGS = -DQKT_WERROR=$(WERROR) "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $(DEBUG_FLAGS) -DNDEBUG"
# Debian packages the build needs, and those the tests of the desktop program
# use (a virtual X server, a way to type into it, a window manager, the X
# clipboard, the checkers of the desktop files, the sources of the locales a
# first start is tried in, the tools of the Debian package); installed when
# missing.
PACKAGES = cmake g++ make pkg-config libgtest-dev libmpfr-dev libpng-dev libsdl2-dev libx11-dev libxext-dev libfreetype-dev fonts-dejavu-core xfonts-75dpi
TEST_PACKAGES = xvfb xdotool x11-utils imagemagick openbox xclip appstream desktop-file-utils locales $(DEB_PACKAGES)
# Debian's tools that make the package and check it.
DEB_PACKAGES = debhelper lintian
FUZZ_PACKAGES = clang libclang-rt-14-dev
# What builds libraries from Debian's source packages for the targets that
# Debian's packages here do not serve (cmake/debian_libs.sh).
SOURCE_LIB_PACKAGES = dpkg-dev xz-utils autoconf automake libtool m4
# The web edition: Debian's Emscripten, and a browser with npm to test it in.
WEB_PACKAGES = emscripten $(SOURCE_LIB_PACKAGES)
WEB_TEST_PACKAGES = chromium-headless-shell python3
WEB_BUILD ?= build-web
WEB_PORT ?= 8018
# Debian's Emscripten runs its optimizer on Debian's node modules.
EMENV = NODE_PATH=/usr/share/nodejs
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps test-deps ci-deps configure build release test sanitize sanitize-build soak run bench fuzz install uninstall deb clean web web-deps web-test-deps web-libs web-serve arm64 arm64-deps arm64-libs arm64-build test-arm64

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

# Every package of the CI's builds and tests, in one go.
ci-deps:
	$(call install_missing,$(PACKAGES) $(TEST_PACKAGES) $(WEB_PACKAGES) $(WEB_TEST_PACKAGES) $(ARM64_PACKAGES))

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(BUILD_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Everything built as Release too (CI builds so with WERROR=ON): the optimizer
# warns of what the other builds do not see.
release: deps
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQKT_WERROR=$(WERROR) >/dev/null
	@cmake --build build-release -j $(JOBS)

test: build web test-deps web-test-deps
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

web-deps:
	$(call install_missing,$(WEB_PACKAGES))

web-test-deps:
	$(call install_missing,$(WEB_TEST_PACKAGES))
	@# npm comes with some builds of node; Debian's own otherwise.
	@command -v npm >/dev/null 2>&1 || { $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm; }
	@cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error; }

# The libraries that a build for another target takes from Debian's sources,
# and where those sources are kept for every target.
SOURCE_LIBS = zlib libpng gmp mpfr
LIB_SOURCES ?= build-sources

# The libraries for the web edition, built once in $(WEB_BUILD)/deps.
web-libs: web-deps
	@sh cmake/debian_libs.sh $(LIB_SOURCES) $(WEB_BUILD)/deps web $(JOBS) $(SOURCE_LIBS)

# The page, its script and the WebAssembly in $(WEB_BUILD)/, and qkt for
# node ($(WEB_BUILD)/qkt.js); the objects stay there between builds. The
# pictures and glyphs come from the native build.
web: configure web-libs
	@cmake --build $(BUILD) -j $(JOBS) --target qkt_generated
	@$(EMENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
	  -DQKT_NATIVE_GENERATED=$(CURDIR)/$(BUILD)/generated -DQKT_DEPS_PREFIX=$(CURDIR)/$(WEB_BUILD)/deps/prefix >/dev/null
	@$(EMENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# qkt and the test programs for arm64 in $(ARM64_BUILD)/, cross-built with
# Debian's crossbuild-essential-arm64 (the user's dpkg architectures stay as
# they are: the libraries come from Debian's sources, built once in
# $(ARM64_BUILD)/deps), and run under qemu-user.
ARM64_BUILD ?= build-arm64
ARM64_PACKAGES = crossbuild-essential-arm64 qemu-user googletest $(SOURCE_LIB_PACKAGES)
arm64-deps:
	$(call install_missing,$(ARM64_PACKAGES))

arm64-libs: arm64-deps
	@sh cmake/debian_libs.sh $(LIB_SOURCES) $(ARM64_BUILD)/deps arm64 $(JOBS) $(SOURCE_LIBS)

arm64: configure arm64-libs
	@cmake --build $(BUILD) -j $(JOBS) --target qkt_generated
	@$(MAKE) --no-print-directory arm64-build

# The arm64 build alone, on the native build's generated files (made already).
arm64-build:
	@cmake -S . -B $(ARM64_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/arm64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(BUILD_FLAGS) -DQKT_NATIVE_GENERATED=$(CURDIR)/$(BUILD)/generated \
	  -DQKT_DEPS_PREFIX=$(CURDIR)/$(ARM64_BUILD)/deps/prefix -DQKT_NATIVE_QKT=$(CURDIR)/$(BUILD)/qkt >/dev/null
	@cmake --build $(ARM64_BUILD) -j $(JOBS)

# The identity test there compares with the native qkt.
test-arm64: arm64
	@cmake --build $(BUILD) -j $(JOBS) --target qkt
	@ctest --test-dir $(ARM64_BUILD) --output-on-failure -j $(JOBS)

# The web edition on http://localhost:$(WEB_PORT)/ for trying it.
web-serve: web
	@python3 shell/web/serve.py $(WEB_BUILD) $(WEB_PORT)

# The whole test suite again, built with AddressSanitizer (and LeakSanitizer)
# and UndefinedBehaviorSanitizer.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
sanitize: sanitize-build test-deps
	@$(SANITIZE_ENV) ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# One million random tokens through the sanitizer build (not part of make test).
sanitize-build: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQKT_SANITIZE=ON $(BUILD_FLAGS) >/dev/null
	@cmake --build build-asan -j $(JOBS)

soak: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQKT_SANITIZE=ON $(BUILD_FLAGS) >/dev/null
	@cmake --build build-asan -j $(JOBS) --target qkt_soak
	@$(SANITIZE_ENV) build-asan/qkt_soak 1000000

run: build
	$(BUILD)/qktcalc

# PREFIX=/usr/local by default; DESTDIR works as usual. The programs go in
# stripped; uninstall removes every file the last install put.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

uninstall:
	cmake --build $(BUILD) --target uninstall

# The Debian package of what install puts (debhelper), in $(DEB_DIR), and
# lintian's word on it: nothing at its default level.
DEB_DIR ?= build-deb
deb: build
	$(call install_missing,$(DEB_PACKAGES))
	@sh tools/make_deb.sh $(BUILD) $(DEB_DIR)
	@lintian --fail-on error,warning $(DEB_DIR)/*.deb

# Figures of speed, start-up, idle cost and memory against xcalc and
# galculator (installed by the script when missing); a few minutes.
bench: build web web-test-deps
	@sh bench/run.sh $(BUILD)
	@cd tests/web && node ../../bench/web_bench.mjs $(CURDIR)/$(WEB_BUILD) $(CURDIR)/$(BUILD)/qkt

clean:
	rm -rf $(BUILD)

# Fuzzing with libFuzzer (clang): the jobs side by side, each FUZZ_SECONDS
# seconds on a core of its own; new inputs kept in build-fuzz/corpus-TARGET,
# what each found in build-fuzz/JOB-*, its log in build-fuzz/JOB.log. The key
# target runs twice on one corpus: short streams (keys, up to 64 tokens) for
# breadth at speed, long ones (keys-long, up to 1024: the whole program
# memory keyed in, a token a byte) for depth, each taking up what the other
# found. A program file may hold more records than the program memory does.
FUZZ_SECONDS ?= 60
# Speed over depth of reports: a small quarantine keeps the memory of the
# last inputs warm (a use after free within an input is still caught) and
# allocations keep short stacks; replay a crash without these for the whole
# story. The entropic schedule's bookkeeping cost the key target a fifth.
FUZZ_ASAN_OPTIONS = quarantine_size_mb=16:malloc_context_size=4
FUZZ_FLAGS = -entropic=0
# JOB:TARGET:MAX_LEN
FUZZ_JOBS = keys:keys:64 keys-long:keys:1024 settings:settings:4096 program_file:program_file:16384
fuzz: deps
	$(call install_missing,$(FUZZ_PACKAGES))
	@cmake -S . -B build-fuzz -DQKT_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target qkt_fuzz_keys qkt_fuzz_settings qkt_fuzz_program_file
	@for t in keys settings program_file; do \
	  mkdir -p build-fuzz/corpus-$$t && cp -n fuzz/corpus/$$t/* build-fuzz/corpus-$$t/ 2>/dev/null; \
	done; \
	pids=""; for j in $(FUZZ_JOBS); do \
	  job=$${j%%:*}; rest=$${j#*:}; t=$${rest%%:*}; max=$${rest#*:}; \
	  (cd build-fuzz && ASAN_OPTIONS=$(FUZZ_ASAN_OPTIONS) exec ./qkt_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	     $(FUZZ_FLAGS) -len_control=0 -max_len=$$max \
	     -timeout=20 -rss_limit_mb=2048 -artifact_prefix=$$job- corpus-$$t >$$job.log 2>&1) & pids="$$pids $$!"; \
	done; \
	status=0; for p in $$pids; do wait $$p || status=1; done; \
	for j in $(FUZZ_JOBS); do job=$${j%%:*}; echo "$$job: $$(grep -E '^#[0-9]+' build-fuzz/$$job.log | tail -n 1)"; done; \
	exit $$status
