# make run   - install what is missing, build, start the server
# make test  - install what is missing, build, run every test
JOBS ?= $(shell nproc)
PRESET ?= $(if $(CI),ci,default)

FUZZ_SECONDS ?= 60

.PHONY: setup build run test unit sanitize e2e fuzz bench soak clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/OnlineOrvixEXE

unit:
	cd build && ctest --output-on-failure -j $(JOBS)

# fontconfig keeps its caches until exit; LeakSanitizer would count them in every test that draws text.
sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	cd build-sanitize && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/unit/report/lsan.supp ctest --output-on-failure -j $(JOBS) -L unit

e2e:
	@if ls tests/e2e/*.test.mjs >/dev/null 2>&1; then \
	  cd tests/e2e && ORVIX_BIN=$(CURDIR)/build/OnlineOrvixEXE ORVIX_TESTAPP=$(CURDIR)/build/tests/e2e/testapp/orvix_testapp node --test --test-concurrency=4 *.test.mjs; \
	fi

# Each fuzz target for FUZZ_SECONDS, from its seed corpus; what it finds new
# stays in build-fuzz/corpus, a crash stops with the input that caused it.
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@for t in build-fuzz/tests/fuzz/*_fuzz; do \
	  name=$$(basename $$t); mkdir -p build-fuzz/corpus/$$name build-fuzz/crashes; \
	  echo "fuzz $$name: $(FUZZ_SECONDS) s"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/$$name- \
	      build-fuzz/corpus/$$name tests/fuzz/corpus/$$name 2>build-fuzz/$$name.log \
	    || { tail -40 build-fuzz/$$name.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units" build-fuzz/$$name.log; \
	done

test: build
	@$(MAKE) --no-print-directory unit
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=5
	@$(MAKE) --no-print-directory e2e

bench: build
	@for b in build/bench/*_bench build/bench/load/webfw_load; do if [ -f "$$b" ]; then "$$b" || exit 1; fi; done

# The real program under 1,000 sessions and 64 connections on loopback.
SOAK_SECONDS ?= 30
soak: build
	./build/bench/soak/orvix_soak --seconds $(SOAK_SECONDS)

clean:
	rm -rf build build-sanitize build-fuzz
