#!/usr/bin/env bash
# The long kill test of the run save: a child process writing saves in a loop is killed at
# 1,000 random moments, and after each kill the save on disk must read. The test command
# runs a short series of the same test.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build build/release -j4 --target test_run_save
GRUSK_SAVE_KILL_ROUNDS="${1:-1000}" ./build/release/tests/test_run_save \
    --gtest_filter='RunSaveKill.*'
