# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# make run             installs what is missing, builds and opens the window
# make test            installs what is missing, builds and runs every test
# make bench           builds and runs the benchmarks of both builds (never part of make test)
# make bench-windows   the Windows benchmarks alone, under wine
# make check-sanitize  every test and a batch of random scripts under ASan and UBSan
# make check-format    fails on a C++ file that clang-format would change, or that computes
#                      in long double outside the extended type's own files
# make screenshot      renders the window into docs/
# make package         builds the Debian package with dpkg-buildpackage into build-package/
# make check-package   builds it and checks it with lintian, hardening-check, appstreamcli,
#                      reuse and autopkgtest
# make check-reproducible  two builds from two clean clones give byte-identical packages
# make windows         installs what is missing, cross-builds the Windows program, its zip and
#                      installer into build-windows/, and build-windows/strahomir-script-wine
# make test-windows    the same, then every Windows test under wine (needs the Linux build too)
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps test-deps configure build run test bench bench-windows check-sanitize check-format screenshot package \
	check-package check-reproducible windows test-windows clean

all: build

deps:
	@scripts/install-deps.sh

# What the tests need beyond the build; the tests themselves install nothing.
test-deps:
	@scripts/install-deps.sh --tests

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/src/strahomir

test: test-deps build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	@scripts/bench.sh
	@scripts/bench-windows.sh

bench-windows: deps
	@scripts/bench-windows.sh

check-sanitize: test-deps
	@scripts/check-sanitize.sh

check-format:
	@scripts/check-format.sh
	@scripts/check-extended.sh

screenshot: build
	@scripts/screenshot.sh $(BUILD)

package: deps
	@scripts/package.sh

check-package: deps
	@scripts/check-package.sh

check-reproducible: deps
	@scripts/check-reproducible.sh

windows:
	@scripts/windows-build.sh $(CMAKE_FLAGS)

test-windows: build windows
	@scripts/windows-test.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-*
