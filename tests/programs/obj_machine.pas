program ObjMachine;
{ A vending machine: a state machine driven by a table of procedures
  indexed by state, handlers kept in records and arrays, objects that
  contain other objects (a coin box inside the machine, a display inside
  both), object assignment and objects passed as value and var
  parameters, and a log of actions through a procedural variable. }
type
  TState = (stIdle, stPaying, stVending, stBroken);
  TAction = procedure(amount: Integer);
  TLogger = procedure(const msg: String);

  TDisplay = object
    text: String[24];
    updates: Integer;
    procedure Show(const s: String);
  end;

  TCoinBox = object
    coins: array[1..4] of Integer;
    display: TDisplay;
    procedure Empty;
    procedure Insert(value: Integer);
    function Total: Integer;
  end;

  TMachine = object
    state: TState;
    box: TCoinBox;
    display: TDisplay;
    stock: array[1..3] of Integer;
    price: array[1..3] of Integer;
    procedure Init;
    function Choose(item: Integer): Boolean;
  end;

  THandler = record
    name: String[8];
    act: TAction;
  end;

const
  CoinValue: array[1..4] of Integer = (5, 10, 20, 50);
  StateName: array[TState] of String[8] = ('idle', 'paying', 'vending', 'broken');

var
  m: TMachine;
  log: TLogger;
  handlers: array[TState] of THandler;
  events: Integer;

procedure TDisplay.Show(const s: String);
begin
  text := s;
  Inc(updates);
  log('display: ' + s);
end;

procedure TCoinBox.Empty;
var
  i: Integer;
begin
  for i := 1 to 4 do coins[i] := 0;
  display.updates := 0;
end;

procedure TCoinBox.Insert(value: Integer);
var
  i: Integer;
  t: String;
begin
  for i := 1 to 4 do
    if CoinValue[i] = value then
    begin
      Inc(coins[i]);
      Str(Total, t);
      display.Show('credit ' + t);
      Exit;
    end;
  display.Show('rejected');
end;

function TCoinBox.Total: Integer;
var
  i, s: Integer;
begin
  s := 0;
  for i := 1 to 4 do s := s + coins[i] * CoinValue[i];
  Total := s;
end;

procedure TMachine.Init;
var
  i: Integer;
begin
  state := stIdle;
  box.Empty;
  display.updates := 0;
  for i := 1 to 3 do
  begin
    stock[i] := 2;
    price[i] := 35 + 15 * i;
  end;
end;

function TMachine.Choose(item: Integer): Boolean;
var
  t: String;
begin
  Choose := False;
  if (item < 1) or (item > 3) then
    display.Show('no such item')
  else if stock[item] = 0 then
    display.Show('sold out')
  else if box.Total < price[item] then
  begin
    Str(price[item] - box.Total, t);
    display.Show('insert ' + t + ' more');
  end
  else
  begin
    Dec(stock[item]);
    Str(box.Total - price[item], t);
    display.Show('change ' + t);
    box.Empty;
    Choose := True;
  end;
end;

procedure ConsoleLog(const msg: String);
begin
  Inc(events);
  writeln('  [', events:2, '] ', msg);
end;

procedure QuietLog(const msg: String);
begin
  Inc(events);
end;

procedure OnIdle(amount: Integer);
begin
  if amount > 0 then
  begin
    m.box.Insert(amount);
    if m.box.Total > 0 then m.state := stPaying;
  end
  else
    m.display.Show('choose first');
end;

procedure OnPaying(amount: Integer);
begin
  if amount > 0 then
    m.box.Insert(amount)
  else if m.Choose(-amount) then
    m.state := stVending;
end;

procedure OnVending(amount: Integer);
begin
  m.display.Show('take your item');
  m.state := stIdle;
  if amount <> 0 then OnIdle(amount);
end;

procedure OnBroken(amount: Integer);
begin
  m.display.Show('out of order');
end;

procedure Feed(amount: Integer);
begin
  write(StateName[m.state]:8, ' <- ', amount:3, ':');
  writeln;
  handlers[m.state].act(amount);
end;

function Snapshot(mm: TMachine): Integer;
begin
  mm.box.Insert(50);
  Snapshot := mm.box.Total;
end;

procedure Restock(var mm: TMachine; item, count: Integer);
begin
  mm.stock[item] := mm.stock[item] + count;
end;

var
  copy: TMachine;
  i: Integer;
  plan: array[1..12] of Integer;

begin
  events := 0;
  log := ConsoleLog;
  handlers[stIdle].name := 'idle';
  handlers[stIdle].act := OnIdle;
  handlers[stPaying].name := 'paying';
  handlers[stPaying].act := OnPaying;
  handlers[stVending].name := 'vending';
  handlers[stVending].act := OnVending;
  handlers[stBroken].name := 'broken';
  handlers[stBroken].act := OnBroken;
  m.Init;

  plan[1] := 0; plan[2] := 20; plan[3] := 3; plan[4] := 20;
  plan[5] := -1; plan[6] := 50; plan[7] := 0; plan[8] := 50;
  plan[9] := 10; plan[10] := -3; plan[11] := 7; plan[12] := 0;
  for i := 1 to 12 do Feed(plan[i]);

  copy := m;
  i := Snapshot(copy);
  writeln('snapshot credit ', i, ', machine credit ', m.box.Total,
    ', copy credit ', copy.box.Total);
  Restock(copy, 1, 5);
  writeln('stock: ', m.stock[1], ' ', m.stock[2], ' ', m.stock[3], ' / copy ', copy.stock[1]);

  log := QuietLog;
  m.state := stBroken;
  Feed(20);
  m.state := stPaying;
  m.box.Insert(50);
  m.box.Insert(50);
  Feed(-1);
  Feed(-1);
  Feed(0);
  log := ConsoleLog;
  Feed(-1);
  Feed(-2);
  writeln('display "', m.display.text, '" after ', m.display.updates, ' updates; box display "',
    m.box.display.text, '"');
  writeln('events ', events, ', final state ', StateName[m.state], ', handler ', handlers[m.state].name);
end.
