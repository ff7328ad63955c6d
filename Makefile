# The front door: `make test` and `make demo` do all set-up on a fresh Debian machine.
# BUILD_DIR is the program's root folder: an optimized build of the programs and the files the demo runs.
# TEST_BUILD_DIR is the test build: everything, tests included, under the sanitizers unless TEST_SANITIZE=OFF (with
# TEST_BUILD_TYPE=RelWithDebInfo, the suite as a packager's optimized build runs it).
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-test
TEST_BUILD_TYPE ?= Debug
TEST_SANITIZE ?= ON
JOBS ?= $(shell nproc)
# A test of the server's store waits for the server at every statement, and the server for it: half again as many
# tests at once as there are processors keep them busy.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 3 / 2 )))

.PHONY: all deps configure build pooler ovexec configure-test build-test test demo format clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DOV_SANITIZE=OFF >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ovprogram

# The optimized pooler alone, and ovexec alone: the cases that hold them to an address-space limit run them, since
# the sanitizers reserve more address space than any such limit.
pooler: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target OVSamePooler

ovexec: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ovexec

configure-test: deps
	@cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(TEST_BUILD_TYPE) -DOV_SANITIZE=$(TEST_SANITIZE) >/dev/null

build-test: configure-test
	@cmake --build $(TEST_BUILD_DIR) -j $(JOBS)

# The PostgreSQL cases run against a throwaway local server, which is stopped whatever ctest answers;
# the target keeps ctest's exit code. A sanitized test build also gets the optimized pooler and ovexec, for the
# address-space cases; an unsanitized one runs them with its own.
ifeq ($(TEST_SANITIZE),ON)
OPTIMIZED_TARGETS := pooler ovexec
OPTIMIZED_PROGRAMS := OV_TEST_OPTIMIZED_POOLER=$(abspath $(BUILD_DIR))/Tools/OVSamePooler \
	OV_TEST_OPTIMIZED_OVEXEC=$(abspath $(BUILD_DIR))/Tools/ovexec
endif

test: build-test $(OPTIMIZED_TARGETS)
	@pg_env=$$(bash scripts/test-postgres.sh start) && eval "$$pg_env" && \
	trap 'bash scripts/test-postgres.sh stop "$$OV_TEST_PG_DIR"' EXIT && trap 'exit 130' INT TERM && \
	OV_TEST_PG_REQUIRED=1 $(OPTIMIZED_PROGRAMS) ctest --test-dir $(TEST_BUILD_DIR) --output-on-failure -j $(TEST_JOBS)

# The main job: ovexec runs the demo script unattended, a 4ft mining run over examples/loans.txt in the pooler;
# what the script logged, the rules found among it, is printed. Its metabase, its data
# and their data sources live in a temporary folder that goes when the run ends.
demo: build
	@log=$(abspath $(BUILD_DIR))/demo.log; rm -f "$$log"; work=$$(mktemp -d); \
	ODBCINI="$$work/odbc.ini" $(BUILD_DIR)/Tools/ovexec -Quiet -Input:examples/demo.lua -ScriptParam:folder="$$work" \
		-AppLog:"$$log"; status=$$?; rm -rf "$$work"; \
	cut -f2- "$$log"; exit $$status

format:
	@find base binding host persist model kernel script import platform pooler tests -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR)
