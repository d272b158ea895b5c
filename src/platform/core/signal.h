/*
 * Keeps handlers in the order they were connected and calls them with the raised arguments. While
 * an emit is running, disconnecting only empties a slot; the gaps are squeezed out when the
 * outermost emit ends. A Connection ties one registration to its own lifetime through a plain
 * pointer, so the signal must outlive it.
 */
#pragma once
// Typed notifications (coin changes, sound switch, upload results...).
// Listeners may connect or disconnect while the signal is being raised.
#include <functional>
#include <utility>
#include <vector>

namespace glz {

template <class... Args>
class Signal {
public:
  using Handler = std::function<void(Args...)>;

  int connect(Handler handler) {
    int id = nextId_++;
    slots_.push_back({id, std::move(handler)});
    return id;
  }

  void disconnect(int id) {
    for (auto& slot : slots_) {
      if (slot.id == id) {
        slot.fn = nullptr;
        slot.id = 0;
      }
    }
    // Removing slots now would shift the indexes of a running emit, which compacts when it ends.
    if (emitting_ == 0) compact();
  }

  void disconnectAll() {
    for (auto& slot : slots_) {
      slot.fn = nullptr;
      slot.id = 0;
    }
    if (emitting_ == 0) compact();
  }

  void operator()(Args... args) { emit(std::forward<Args>(args)...); }

  void emit(Args... args) {
    // A counter rather than a flag: a handler may raise the same signal again, and only the
    // outermost call may compact.
    ++emitting_;
    // Listeners connected during the call are not called until the next one.
    size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      if (slots_[i].fn) slots_[i].fn(args...);
    }
    if (--emitting_ == 0) compact();
  }

  size_t size() const {
    size_t n = 0;
    for (auto& slot : slots_) n += slot.fn ? 1 : 0;
    return n;
  }

private:
  struct Slot {
    int id;
    Handler fn;
  };

  // Moves filled slots down in order: for [A, empty, C], C goes to index 1 and the size becomes 2.
  void compact() {
    size_t w = 0;
    for (size_t r = 0; r < slots_.size(); ++r) {
      if (slots_[r].fn) {
        if (w != r) slots_[w] = std::move(slots_[r]);
        ++w;
      }
    }
    slots_.resize(w);
  }

  std::vector<Slot> slots_;
  // Starts at 1 because 0 marks an emptied slot.
  int nextId_ = 1;
  int emitting_ = 0;
};

// Disconnects on destruction; for listeners that join while enabled.
template <class... Args>
class Connection {
public:
  Connection() = default;
  Connection(Signal<Args...>& signal, typename Signal<Args...>::Handler handler)
      : signal_(&signal), id_(signal.connect(std::move(handler))) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  // The source's signal_ is cleared so that its destructor does not disconnect the handler.
  Connection(Connection&& o) noexcept : signal_(o.signal_), id_(o.id_) { o.signal_ = nullptr; }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      reset();
      signal_ = o.signal_;
      id_ = o.id_;
      o.signal_ = nullptr;
    }
    return *this;
  }
  ~Connection() { reset(); }
  void reset() {
    if (signal_) signal_->disconnect(id_);
    signal_ = nullptr;
  }
  bool connected() const { return signal_ != nullptr; }

private:
  Signal<Args...>* signal_ = nullptr;
  int id_ = 0;
};

}  // namespace glz
