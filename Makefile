# TORVA: `make` builds into build/, `make test` builds the sanitizer
# configuration into build-test/ and runs every test, `make run` starts the
# menu through torva-signon.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake g++ make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux

.PHONY: all test run bench deps clean

all: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS) --target torva torva-signon

test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTORVA_SANITIZE=ON -DTORVA_WERROR=ON >/dev/null
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 600

run: all
	./build/bin/torva-signon

bench: all
	cmake --build build -j $(JOBS) --target benchmarks
	./bench/run-all build

# Installs the build packages that are missing when we are root; otherwise
# names the command that would.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq$$missing; \
	  else \
	    echo "Missing packages. Install them with:"; \
	    echo "  sudo apt-get install$$missing"; exit 1; \
	  fi; \
	fi

clean:
	rm -rf build build-test
