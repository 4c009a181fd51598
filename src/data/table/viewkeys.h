#pragma once

#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

namespace tav::table {

// The ordered record keys of a view: a slot for every row, but only the stretches read hold memory, so a
// view of a million records costs a few kilobytes until it is walked. A slot not read is a hole (0).
// Far stretches are let go once many are held; they are read again when needed.
class ViewKeys
{
public:
    static constexpr size_t kChunk = 1024; // rows per stretch of memory

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t holes() const { return m_size - m_known; }
    qint64 at(size_t row) const;
    qint64 operator[](size_t row) const { return at(row); }

    void clear();
    void resize(size_t rows); // new rows are holes; rows past the size go
    void assign(const std::vector<qint64>& keys);
    void set(size_t row, qint64 id);    // row < size()
    void insert(size_t row, qint64 id); // row <= size()
    void erase(size_t row);
    // Every row moves by delta (the size too): keys that would leave the front go.
    void shift(long long delta);
    // The row holding the key among those read, -1 when none does.
    long long find(qint64 id) const;
    // Lets go of the stretches farthest from these rows while more than `limit` stretches are held.
    void dropFar(size_t row, size_t otherRow, size_t limit);

private:
    struct Chunk
    {
        std::array<qint64, kChunk> slots{};
        size_t known = 0;
    };
    Chunk& chunkFor(size_t chunk);
    void release(size_t chunk);

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    size_t m_size = 0;
    size_t m_known = 0;
    size_t m_held = 0; // chunks holding memory
};

} // namespace tav::table
