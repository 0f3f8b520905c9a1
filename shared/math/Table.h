// A fixed-size table allocated once on the heap; its count is kept beside it by the owner.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <memory>

namespace shared {

template <class T, std::size_t N>
class Table {
  public:
    Table() : data_(std::make_unique<std::array<T, N>>()) {}
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    Table(Table&&) noexcept = default;
    Table& operator=(Table&&) noexcept = default;

    static constexpr std::size_t Size() { return N; }
    T& operator[](std::size_t i) {
        assert(i < N);
        return (*data_)[i];
    }
    const T& operator[](std::size_t i) const {
        assert(i < N);
        return (*data_)[i];
    }
    T* begin() { return data_->data(); }
    T* end() { return data_->data() + N; }
    const T* begin() const { return data_->data(); }
    const T* end() const { return data_->data() + N; }

  private:
    std::unique_ptr<std::array<T, N>> data_;
};

}  // namespace shared
