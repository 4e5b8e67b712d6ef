# The fuzz targets: <name>_fuzz.cpp, corpus/<name>/, regressions/<name>/. A target is listed once
# the code it reads through exists.
set(KZ_FUZZ_TARGETS server_time partner_answer invite_answer store_file saved_state text_input)
