# The two commands of the project: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# Debian packages the build needs; installed when missing.
PACKAGES = cmake g++ make libgtest-dev libpng-dev libsdl2-dev
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build test run clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Until the desktop program exists: a short demonstration of the scripting tool.
run: build
	$(BUILD)/qkt keys c 2 + 3 '*' 4 =

clean:
	rm -rf $(BUILD)
