# make run   - install what is missing, build, start the server
# make test  - install what is missing, build, run every test
JOBS ?= $(shell nproc)
PRESET ?= $(if $(CI),ci,default)

.PHONY: setup build run test unit sanitize e2e bench clean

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

test: build
	@$(MAKE) --no-print-directory unit
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory e2e

bench: build
	@for b in build/bench/*_bench build/bench/load/webfw_load; do [ -f "$$b" ] && "$$b"; done; true

clean:
	rm -rf build build-sanitize
