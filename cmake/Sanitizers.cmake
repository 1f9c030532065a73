# SPDX-FileCopyrightText: 2026 Zanvo developers
# SPDX-License-Identifier: GPL-3.0-or-later

if(ZANVO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(ZANVO_FUZZ)
    # Every library gets the fuzzer's coverage instrumentation; only the target links its main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
