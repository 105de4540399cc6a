// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/content_hash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

// Wraps xxhash's streaming XXH3-128 state in a heap object, so the header's includers need no
// xxhash.
struct ContentHasher::State {
    XXH3_state_t xxh3;
};

ContentHasher::ContentHasher() : m_state(new State) {
    // new leaves the state uninitialised; without this reset the first Add would read garbage.
    Reset();
}

ContentHasher::~ContentHasher() {
    delete m_state;
}

void ContentHasher::Reset() {
    XXH3_128bits_reset(&m_state->xxh3);
}

void ContentHasher::Add(const void* data, std::size_t size) {
    XXH3_128bits_update(&m_state->xxh3, data, size);
}

ContentHash ContentHasher::Digest() const {
    // Leaves the state as it was, so more bytes may follow.
    const XXH128_hash_t hash = XXH3_128bits_digest(&m_state->xxh3);
    return {hash.low64, hash.high64};
}
