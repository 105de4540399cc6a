// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/content_hash.h"

#include <xxhash.h>

#include <new>

ContentHasher::ContentHasher() : m_state(XXH3_createState()) {
    if (!m_state)
        throw std::bad_alloc();
    Reset();
}

ContentHasher::~ContentHasher() {
    XXH3_freeState(m_state);
}

void ContentHasher::Reset() {
    XXH3_128bits_reset(m_state);
}

void ContentHasher::Add(const void* data, std::size_t size) {
    XXH3_128bits_update(m_state, data, size);
}

ContentHash ContentHasher::Digest() const {
    const XXH128_hash_t hash = XXH3_128bits_digest(m_state);
    return {hash.low64, hash.high64};
}
