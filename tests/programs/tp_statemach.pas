program StateMach;
{ Table-driven state machines held in typed constants: a scanner for
  signed decimal numbers with an exponent, a traffic light with timed
  states, and a vending machine whose transitions are records. }

type
  TState = (sStart, sSign, sInt, sDot, sFrac, sExp, sExpSign, sExpInt, sError);
  TClass = (cDigit, cSign, cDot, cE, cOther);

const
  Accepting: set of TState = [sInt, sFrac, sExpInt];
  StateName: array[TState] of string[8] = ('start', 'sign', 'int', 'dot',
    'frac', 'exp', 'expsign', 'expint', 'error');
  Next: array[TState, TClass] of TState = (
    { digit     sign       dot     e        other }
    (sInt,     sSign,     sDot,   sError,  sError),   { start }
    (sInt,     sError,    sDot,   sError,  sError),   { sign }
    (sInt,     sError,    sFrac,  sExp,    sError),   { int }
    (sFrac,    sError,    sError, sError,  sError),   { dot }
    (sFrac,    sError,    sError, sExp,    sError),   { frac }
    (sExpInt,  sExpSign,  sError, sError,  sError),   { exp }
    (sExpInt,  sError,    sError, sError,  sError),   { expsign }
    (sExpInt,  sError,    sError, sError,  sError),   { expint }
    (sError,   sError,    sError, sError,  sError));  { error }

type
  TLight = (Red, RedAmber, Green, Amber);
  TPhase = record
    Name: string[9];
    Ticks: Byte;
    Follow: TLight;
  end;

const
  Phases: array[TLight] of TPhase = (
    (Name: 'red'; Ticks: 4; Follow: RedAmber),
    (Name: 'red+amber'; Ticks: 1; Follow: Green),
    (Name: 'green'; Ticks: 3; Follow: Amber),
    (Name: 'amber'; Ticks: 1; Follow: Red));

type
  TVend = (vIdle, vPaying, vVending, vChange);
  TEvent = (eCoin, eSelect, eCancel, eDone);
  TTrans = record
    Go: TVend;
    Msg: string[16];
  end;

const
  Vend: array[TVend, TEvent] of TTrans = (
    ((Go: vPaying; Msg: 'first coin'), (Go: vIdle; Msg: 'insert coins'),
     (Go: vIdle; Msg: 'nothing to do'), (Go: vIdle; Msg: '')),
    ((Go: vPaying; Msg: 'more coins'), (Go: vVending; Msg: 'vending'),
     (Go: vChange; Msg: 'refund'), (Go: vPaying; Msg: '')),
    ((Go: vVending; Msg: 'busy'), (Go: vVending; Msg: 'busy'),
     (Go: vVending; Msg: 'too late'), (Go: vChange; Msg: 'take item')),
    ((Go: vChange; Msg: 'busy'), (Go: vChange; Msg: 'busy'),
     (Go: vChange; Msg: 'busy'), (Go: vIdle; Msg: 'take change')));
  EventName: array[TEvent] of string[6] = ('coin', 'select', 'cancel', 'done');

function ClassOf(c: Char): TClass;
begin
  case c of
    '0'..'9': ClassOf := cDigit;
    '+', '-': ClassOf := cSign;
    '.': ClassOf := cDot;
    'e', 'E': ClassOf := cE;
  else
    ClassOf := cOther;
  end;
end;

function Scan(const s: string; var path: string): Boolean;
var
  st: TState;
  i: Integer;
begin
  st := sStart;
  path := StateName[st];
  for i := 1 to Length(s) do
  begin
    st := Next[st, ClassOf(s[i])];
    path := path + '>' + StateName[st];
    if st = sError then Break;
  end;
  Scan := st in Accepting;
end;

const
  Tests: array[1..10] of string[12] = ('42', '-3.25', '+.5', '6.02e23',
    '1e-9', '1.', 'e5', '--1', '12a', '3.0E+08');
  Script: array[1..11] of TEvent = (eSelect, eCoin, eCoin, eSelect, eCoin,
    eDone, eDone, eCoin, eCancel, eDone, eCancel);

var
  i, t: Integer;
  path: string;
  light: TLight;
  v: TVend;
  tr: TTrans;

begin
  for i := 1 to 10 do
  begin
    Writeln(Tests[i]:10, ' ', Scan(Tests[i], path):5, '  ', path);
  end;

  light := Red;
  t := 0;
  Write('lights:');
  for i := 1 to 20 do
  begin
    Inc(t);
    if t > Phases[light].Ticks then
    begin
      light := Phases[light].Follow;
      t := 1;
    end;
    Write(' ', Copy(Phases[light].Name, 1, 1));
    if light = RedAmber then Write('a');
  end;
  Writeln;

  v := vIdle;
  for i := 1 to 11 do
  begin
    tr := Vend[v, Script[i]];
    Write(EventName[Script[i]]:7, ': ', Ord(v), ' -> ', Ord(tr.Go));
    if tr.Msg <> '' then Write('  "', tr.Msg, '"');
    Writeln;
    v := tr.Go;
  end;
end.
