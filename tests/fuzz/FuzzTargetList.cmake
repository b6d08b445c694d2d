# The fuzz targets (targets/<name>.cpp, corpus/<name>/) and how many generated inputs each
# smoke run tries after its corpus: a few seconds each.
set(TARVIX_FUZZ_TARGETS decipher document_load store_open atlas skeleton_json skeleton_binary image_decode date_header)
set(TARVIX_FUZZ_SMOKE_RUNS_decipher 20000)
set(TARVIX_FUZZ_SMOKE_RUNS_document_load 3000)
set(TARVIX_FUZZ_SMOKE_RUNS_store_open 1500)
set(TARVIX_FUZZ_SMOKE_RUNS_atlas 20000)
set(TARVIX_FUZZ_SMOKE_RUNS_skeleton_json 8000)
set(TARVIX_FUZZ_SMOKE_RUNS_skeleton_binary 8000)
set(TARVIX_FUZZ_SMOKE_RUNS_image_decode 3000)
set(TARVIX_FUZZ_SMOKE_RUNS_date_header 20000)
