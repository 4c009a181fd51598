/*
 * Keeps a long row of record keys in chunks of 1024 slots, where a null chunk stands for a stretch
 * of holes. Changes to single slots go through chunkFor, which allocates on demand, and release,
 * which frees a chunk once it holds no key. Three counts must stay in step with the slots: the
 * keys in each chunk, the keys in all, and the chunks held. Slots past the size in the last chunk
 * stay 0, and insert and erase rely on that.
 */
#include "viewkeys.h"

#include <algorithm>

namespace tav::table {

namespace {
size_t chunksFor(size_t rows)
{
    return (rows + ViewKeys::kChunk - 1) / ViewKeys::kChunk;
}

// Adds one known key and takes one away; either may be a hole.
void account(size_t& known, qint64 gained, qint64 lost)
{
    if (gained != 0)
        ++known;
    if (lost != 0)
        --known;
}
} // namespace

qint64 ViewKeys::at(size_t row) const
{
    if (row >= m_size)
        return 0;
    const Chunk* chunk = m_chunks[row / kChunk].get();
    return chunk ? chunk->slots[row % kChunk] : 0;
}

// The new chunk is all holes, so the caller must store a key in it or release it again.
ViewKeys::Chunk& ViewKeys::chunkFor(size_t chunk)
{
    if (!m_chunks[chunk]) {
        m_chunks[chunk] = std::make_unique<Chunk>();
        ++m_held;
    }
    return *m_chunks[chunk];
}

void ViewKeys::release(size_t chunk)
{
    if (!m_chunks[chunk])
        return;
    // Keys still in the chunk become holes and leave the total; an emptied chunk subtracts 0.
    m_known -= m_chunks[chunk]->known;
    m_chunks[chunk].reset();
    --m_held;
}

void ViewKeys::clear()
{
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_size = m_known = m_held = 0;
}

void ViewKeys::resize(size_t rows)
{
    // Clears the tail of the chunk the new size cuts through. From 3000 rows to 1500, rows 1500 to
    // 2047 are cleared here and chunk 2 is released below.
    for (size_t row = rows; row < m_size && row % kChunk != 0; ++row)
        set(row, 0);
    for (size_t c = chunksFor(rows); c < m_chunks.size(); ++c)
        release(c);
    m_chunks.resize(chunksFor(rows));
    m_size = rows;
}

void ViewKeys::assign(const std::vector<qint64>& keys)
{
    clear();
    resize(keys.size());
    for (size_t row = 0; row < keys.size(); ++row)
        set(row, keys[row]);
}

void ViewKeys::set(size_t row, qint64 id)
{
    const size_t c = row / kChunk;
    if (!m_chunks[c] && id == 0)
        return;
    Chunk& chunk = chunkFor(c);
    qint64& slot = chunk.slots[row % kChunk];
    // Both counts need the old slot value, so they are updated before it is overwritten.
    account(chunk.known, id, slot);
    account(m_known, id, slot);
    slot = id;
    if (chunk.known == 0)
        release(c);
}

void ViewKeys::insert(size_t row, qint64 id)
{
    m_size += 1;
    m_chunks.resize(chunksFor(m_size));
    qint64 carry = id;
    // Each chunk moves up one slot and hands its last key to slot 0 of the next: an insert at row
    // 0 carries row 1023 into chunk 1. The total changes only once, at the end.
    for (size_t c = row / kChunk; c < m_chunks.size(); ++c) {
        if (!m_chunks[c] && carry == 0)
            continue; // holes move onto holes
        Chunk& chunk = chunkFor(c);
        const size_t begin = c == row / kChunk ? row % kChunk : 0;
        const qint64 out = chunk.slots[kChunk - 1];
        std::move_backward(chunk.slots.begin() + long(begin), chunk.slots.end() - 1, chunk.slots.end());
        chunk.slots[begin] = carry;
        account(chunk.known, carry, out);
        if (chunk.known == 0)
            release(c);
        carry = out;
    }
    if (id != 0)
        ++m_known;
}

void ViewKeys::erase(size_t row)
{
    if (row >= m_size)
        return;
    const qint64 lost = at(row);
    for (size_t c = row / kChunk; c < m_chunks.size(); ++c) {
        // Read before the next chunk is moved, since its slot 0 fills this chunk's last slot.
        const qint64 incoming = c + 1 < m_chunks.size() && m_chunks[c + 1] ? m_chunks[c + 1]->slots[0] : 0;
        if (!m_chunks[c] && incoming == 0)
            continue;
        Chunk& chunk = chunkFor(c);
        const size_t begin = c == row / kChunk ? row % kChunk : 0;
        const qint64 out = chunk.slots[begin];
        std::move(chunk.slots.begin() + long(begin) + 1, chunk.slots.end(),
                  chunk.slots.begin() + long(begin));
        chunk.slots[kChunk - 1] = incoming;
        account(chunk.known, incoming, out);
        if (chunk.known == 0)
            release(c);
    }
    if (lost != 0)
        --m_known;
    m_size -= 1;
    for (size_t c = chunksFor(m_size); c < m_chunks.size(); ++c)
        release(c);
    m_chunks.resize(chunksFor(m_size));
}

void ViewKeys::shift(long long delta)
{
    if (delta == 0)
        return;
    // The keys are copied out because clear() frees the chunks. With delta -2, row 5 lands on row
    // 3 and row 1 is dropped.
    std::vector<std::pair<size_t, qint64>> known;
    known.reserve(m_known);
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        if (!m_chunks[c])
            continue;
        for (size_t i = 0; i < kChunk; ++i) {
            if (m_chunks[c]->slots[i] != 0)
                known.emplace_back(c * kChunk + i, m_chunks[c]->slots[i]);
        }
    }
    const long long size = std::max(0LL, (long long)(m_size) + delta);
    clear();
    resize(size_t(size));
    for (const auto& [row, id] : known) {
        const long long to = (long long)(row) + delta;
        if (to >= 0 && to < size)
            set(size_t(to), id);
    }
}

long long ViewKeys::find(qint64 id) const
{
    // 0 marks a hole, so it cannot be looked up as a key.
    if (id == 0)
        return -1;
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        const Chunk* chunk = m_chunks[c].get();
        if (!chunk)
            continue;
        const auto it = std::find(chunk->slots.begin(), chunk->slots.end(), id);
        if (it != chunk->slots.end()) {
            const size_t row = c * kChunk + size_t(it - chunk->slots.begin());
            return row < m_size ? (long long)(row) : -1;
        }
    }
    return -1;
}

void ViewKeys::dropFar(size_t row, size_t otherRow, size_t limit)
{
    if (m_held <= limit)
        return;
    auto distance = [&](size_t c) {
        auto apart = [c](size_t r) { return c > r / kChunk ? c - r / kChunk : r / kChunk - c; };
        return std::min(apart(row), apart(otherRow));
    };
    std::vector<size_t> held;
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        // Chunks next to either row stay even above the limit. For rows 0 and 5000 (chunks 0 and
        // 4), chunk 2 may go but 1, 3 and 5 stay.
        if (m_chunks[c] && distance(c) > 1)
            held.push_back(c);
    }
    std::sort(held.begin(), held.end(), [&](size_t a, size_t b) { return distance(a) > distance(b); });
    for (size_t c : held) {
        if (m_held <= limit)
            break;
        release(c);
    }
}

} // namespace tav::table
