#pragma once
// Runs statistics requests on the event loop; the latest request wins.
#include <QObject>

class App;

class StatisticsRunner : public QObject {
    Q_OBJECT
public:
    explicit StatisticsRunner(App& app, QObject* parent = nullptr);

    // Stores the shown group, takes the snapshot, shows the busy indicator, disables the two export buttons
    // and returns; the count runs later on the event loop. An older request still pending is dropped.
    void request(int kind);

    // True while a request has not been shown yet.
    bool isBusy() const { return m_applied != m_generation; }

private:
    App& m_app;
    quint64 m_generation = 0;
    quint64 m_applied = 0;
};
