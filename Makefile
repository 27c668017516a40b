# TORVA: `make` builds the two programs into build/, `make test` builds the
# sanitizer configuration into build-test/ and runs every test, `make run`
# starts the menu through torva-signon. `make install` (PREFIX, DESTDIR)
# installs the programs and their manual pages, `make deb` builds a Debian
# package, `make fuzz` the libFuzzer programs, `make bench` the benchmarks,
# `make leftovers` checks that the tests leave nothing behind, `make
# screenshots` renders the README's pictures of the screens into doc/.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=
# Seconds each fuzz target runs in `make fuzz` (0: build only).
FUZZ_SECONDS ?= 10

# The packages each step needs: building the programs takes only the first
# list; the tests, the benchmarks, the package and the fuzz programs add theirs.
BUILD_PACKAGES := cmake g++ make libncurses-dev libtomlplusplus-dev
TEST_PACKAGES := $(BUILD_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev tmux dpkg-dev file \
  fusefat dosfstools
DEB_PACKAGES := $(BUILD_PACKAGES) dpkg-dev file
FUZZ_PACKAGES := $(TEST_PACKAGES) clang libclang-rt-dev

FUZZ_TARGETS := $(basename $(notdir $(wildcard tests/fuzz/*_fuzz.cpp)))

# The builds' own makes say nothing of the directories they enter.
MAKEFLAGS += --no-print-directory

.PHONY: all test test-build run bench install deb fuzz leftovers screenshots deps deps-test deps-deb deps-fuzz clean

all: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DTORVA_SANITIZE=OFF -DTORVA_WERROR=OFF >/dev/null
	cmake --build build -j $(JOBS)

# Each test has the time limit of its label (tests/CMakeLists.txt); the
# lines of the run fit 80 columns (tests/run-tests).
test: test-build
	tests/run-tests build-test --output-on-failure -j $(JOBS)

# The test build says which target it has built, not each file it compiles
# (a compiler's warning or error still shows in full).
test-build: deps-test
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
	  -DTORVA_SANITIZE=ON -DTORVA_WERROR=ON -DCMAKE_RULE_MESSAGES=OFF >/dev/null
	cmake --build build-test -j $(JOBS)

run: all
	./build/bin/torva-signon

# Installs what `make` built, stripped, without configuring or building
# again (as root that would leave files of root's in a user's tree); only a
# tree with nothing built yet is built first. Whatever root leaves in the
# build directory of a user's tree (the install manifest ...) goes back to
# the tree's owner.
install:
	@if [ ! -x build/bin/torva ] || [ ! -x build/bin/torva-signon ]; then $(MAKE) all; fi
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip
	@$(call give-back,build)

# The package installs under /usr; its dependencies come from the shared
# libraries the programs link (dpkg-shlibdeps).
deb: deps-deb all
	rm -f build/torva_*.deb torva_*.deb
	cd build && cpack -G DEB
	cp build/torva_*.deb .
	@ls torva_*.deb

# libFuzzer programs built with clang and the sanitizers, in build-fuzz/bin;
# each then runs FUZZ_SECONDS on its corpus in build-fuzz/corpus/NAME.
fuzz: deps-fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DBUILD_TESTING=ON -DTORVA_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@if [ "$(FUZZ_SECONDS)" != 0 ]; then \
	  for t in $(FUZZ_TARGETS); do \
	    mkdir -p build-fuzz/corpus/$$t build-fuzz/crashes; \
	    echo "== $$t, $(FUZZ_SECONDS) s, corpus build-fuzz/corpus/$$t"; \
	    if ! build-fuzz/bin/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	        -artifact_prefix=build-fuzz/crashes/$$t- build-fuzz/corpus/$$t >build-fuzz/$$t.log 2>&1; then \
	      tail -n 40 build-fuzz/$$t.log; echo "$$t failed: build-fuzz/$$t.log"; exit 1; \
	    fi; \
	    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' build-fuzz/$$t.log; \
	  done; \
	fi

# The tests of build-test once more, in a /tmp of their own where root may,
# listing every file and process the run leaves behind.
leftovers: test-build
	tests/check-leftovers build-test -j $(JOBS)

# The pictures come from the headless machine of the test build; a test
# there fails while a committed picture no longer shows its screen.
screenshots: deps-test
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DTORVA_SANITIZE=ON \
	  -DTORVA_WERROR=ON >/dev/null
	cmake --build build-test -j $(JOBS) --target render_screenshots
	mkdir -p doc
	./build-test/bin/render_screenshots doc

bench: deps-test
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTORVA_SANITIZE=OFF \
	  -DTORVA_WERROR=OFF >/dev/null
	cmake --build build-bench -j $(JOBS) --target torva torva-signon benchmarks
	./bench/run-all build-bench

# Run as root in a tree another user owns: the files of root's in directory
# $(1) become the tree owner's.
define give-back
	if [ "$$(id -u)" = 0 ] && [ -d $(1) ] && [ "$$(stat -c %u .)" != 0 ]; then \
	  find $(1) -user 0 -exec chown -h --reference=. {} +; \
	fi
endef

# Installs the packages of a step that are missing when we are root;
# otherwise names the command that would.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq$$missing; \
	  else \
	    echo "Missing packages. Install them as root with:"; \
	    echo "  apt-get install$$missing"; exit 1; \
	  fi; \
	fi
endef

deps:
	$(call install-missing,$(BUILD_PACKAGES))

deps-test:
	$(call install-missing,$(TEST_PACKAGES))

deps-deb:
	$(call install-missing,$(DEB_PACKAGES))

deps-fuzz:
	$(call install-missing,$(FUZZ_PACKAGES))

clean:
	rm -rf build build-test build-bench build-fuzz torva_*.deb
