#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <type_traits>
#include <typeinfo>

// Deferred calls: a call queued here runs on a later turn of the event loop of
// the thread that owns the control, never inside the call that queued it.

// Identifies an object method by its object and its code together, the way
// handlers and observers are compared when they are cancelled or detached.
struct TtmMethodId {
  const void* Object = nullptr;
  const std::type_info* Class = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> Code{};

  template <class T, class M>
  static TtmMethodId Of(const T* object, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= sizeof(Code));
    TtmMethodId id;
    id.Object = object;
    id.Class = &typeid(M);
    std::memcpy(id.Code.data(), &method, sizeof(M));
    return id;
  }
  bool operator==(const TtmMethodId& other) const {
    return Object == other.Object && Class != nullptr && other.Class != nullptr &&
           *Class == *other.Class && Code == other.Code;
  }
};

// A handler of a deferred call: a method of a QObject taking one variant. A
// call whose object has been destroyed before its turn is dropped.
class TtmMessageMethod {
 public:
  TtmMessageMethod() = default;
  template <class T>
  TtmMessageMethod(T* object, void (T::*method)(const QVariant&))
      : FId(TtmMethodId::Of(object, method)),
        FObject(object),
        FCall([object, method](const QVariant& param) { (object->*method)(param); }) {
    static_assert(std::is_base_of_v<QObject, T>, "deferred calls need a QObject receiver");
  }

  const TtmMethodId& Id() const { return FId; }
  bool IsAssigned() const { return bool(FCall); }
  // False once the receiver has been destroyed.
  bool IsAlive() const { return !FObject.isNull(); }
  void Call(const QVariant& param) const { FCall(param); }

 private:
  TtmMethodId FId;
  QPointer<QObject> FObject;
  std::function<void(const QVariant&)> FCall;
};

// A plain routine taking one variant.
using TtmMessageProcedure = void (*)(const QVariant&);

enum class TtmeMessageType { tmeMtProcedure = 0, tmeMtMethod = 1 };

// One deferred call.
struct TtmrMessageRecord {
  QVariant Param;
  TtmeMessageType MessageType = TtmeMessageType::tmeMtMethod;
  TtmMessageProcedure MessageProcedure = nullptr;
  TtmMessageMethod MessageMethod;
};

// Holds the queue of deferred calls and drains it on the event loop of the
// thread that created it. Queuing and cancelling may happen on any thread.
class TtmMessageControl : public QObject {
 public:
  // The event posted once per queued call; the first one to arrive runs every
  // call queued up to then.
  static constexpr int kNotifyMessage = 1357;

  explicit TtmMessageControl(QObject* parent = nullptr);
  // Queued calls are discarded without running.
  ~TtmMessageControl() override;

  void NotifyMessage(const TtmMessageMethod& handler, const QVariant& param);
  void NotifyMessage(TtmMessageProcedure procedure, const QVariant& param);
  // Removes every queued call of this handler (same object and same method).
  void CancelMessage(const TtmMessageMethod& handler);
  // Handles the pending notify events of this control now, running the queued
  // calls; no other events are processed. On the control's thread only.
  void Process();
  // The number of queued calls.
  int Count() const;

 protected:
  bool event(QEvent* event) override;

 private:
  void CheckAndPostMessage();
  void DrainQueue();

  mutable std::mutex FCriticalSection;
  std::deque<TtmrMessageRecord> FMessageList;
};

// The static facade over the global control. Notify and Cancel do nothing
// while the global control does not exist.
class TtmMessage {
 public:
  static void Notify(const TtmMessageMethod& handler, const QVariant& param = QVariant(0));
  static void Cancel(const TtmMessageMethod& handler);
  template <class T>
  static void Notify(T* object, void (T::*method)(const QVariant&), const QVariant& param = QVariant(0)) {
    Notify(TtmMessageMethod(object, method), param);
  }
  template <class T>
  static void Cancel(T* object, void (T::*method)(const QVariant&)) {
    Cancel(TtmMessageMethod(object, method));
  }
  // True: runs the global control's pending deferred calls only. False:
  // processes every pending event of the application.
  static void Process(bool onlyNotified);
};

namespace tmMessage {

// The global control lives between these two calls, made on the main thread by
// the common start-up and shut-down.
void CreateGlobal();
void DestroyGlobal();
TtmMessageControl* Global();

}  // namespace tmMessage
