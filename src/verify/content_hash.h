// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstddef>

// The XXH3-128 hash of some bytes: what the folder's files and the archive's entries are compared
// by.
struct ContentHash {
    quint64 low = 0;
    quint64 high = 0;
    friend bool operator==(const ContentHash&, const ContentHash&) = default;
};

// Hashes a stream of bytes fed in pieces (XXH3-128, streaming); Reset() starts the next stream.
// xxhash is compiled in, so that a program needs no libxxhash to start.
class ContentHasher {
public:
    ContentHasher();
    ~ContentHasher();
    ContentHasher(const ContentHasher&) = delete;
    ContentHasher& operator=(const ContentHasher&) = delete;

    void Reset();
    void Add(const void* data, std::size_t size);
    ContentHash Digest() const;

private:
    struct State;
    State* m_state;
};
