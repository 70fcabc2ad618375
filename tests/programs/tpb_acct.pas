unit TpB_Acct;
{ Accounts as objects: a plain account, a savings account with interest
  and a checking account with an overdraft limit and fees. }

interface

uses TpB_Money;

type
  PAccount = ^TAccount;
  TAccount = object
    Owner: string[12];
    Balance: TMoney;
    constructor Init(const who: string; opening: TMoney);
    destructor Done; virtual;
    function CanWithdraw(m: TMoney): Boolean; virtual;
    function Withdraw(m: TMoney): Boolean;
    procedure Deposit(m: TMoney);
    procedure MonthEnd; virtual;
    function Kind: string; virtual;
    function Describe: string;
  end;

  PSavings = ^TSavings;
  TSavings = object(TAccount)
    Rate: Real;
    constructor Init(const who: string; opening: TMoney; r: Real);
    procedure MonthEnd; virtual;
    function Kind: string; virtual;
  end;

  PChecking = ^TChecking;
  TChecking = object(TAccount)
    Limit, Fee: TMoney;
    constructor Init(const who: string; opening, lim, f: TMoney);
    function CanWithdraw(m: TMoney): Boolean; virtual;
    procedure MonthEnd; virtual;
    function Kind: string; virtual;
  end;

  PStudent = ^TStudent;
  TStudent = object(TChecking)
    constructor Init(const who: string; opening: TMoney);
    procedure MonthEnd; virtual;
    function Kind: string; virtual;
  end;

implementation

uses TpB_Log;

constructor TAccount.Init(const who: string; opening: TMoney);
begin
  Owner := who;
  Balance := opening;
  Journal(who, 'open', opening);
end;

destructor TAccount.Done;
begin
  Journal(Owner, 'close', Balance);
end;

function TAccount.CanWithdraw(m: TMoney): Boolean;
begin
  CanWithdraw := m <= Balance;
end;

function TAccount.Withdraw(m: TMoney): Boolean;
begin
  Withdraw := CanWithdraw(m);
  if CanWithdraw(m) then
  begin
    Dec(Balance, m);
    Journal(Owner, 'withdraw', -m);
  end
  else
    Journal(Owner, 'refused', -m);
end;

procedure TAccount.Deposit(m: TMoney);
begin
  Inc(Balance, m);
  Journal(Owner, 'deposit', m);
end;

procedure TAccount.MonthEnd;
begin
end;

function TAccount.Kind: string;
begin
  Kind := 'account';
end;

function TAccount.Describe: string;
begin
  Describe := Owner + ' (' + Kind + '): ' + MoneyStr(Balance);
end;

constructor TSavings.Init(const who: string; opening: TMoney; r: Real);
begin
  inherited Init(who, opening);
  Rate := r;
end;

procedure TSavings.MonthEnd;
var
  i: TMoney;
begin
  i := Percent(Balance, Rate / 12);
  if i > 0 then
  begin
    Inc(Balance, i);
    Journal(Owner, 'interest', i);
  end;
end;

function TSavings.Kind: string;
begin
  Kind := 'savings';
end;

constructor TChecking.Init(const who: string; opening, lim, f: TMoney);
begin
  inherited Init(who, opening);
  Limit := lim;
  Fee := f;
end;

function TChecking.CanWithdraw(m: TMoney): Boolean;
begin
  CanWithdraw := Balance - m >= -Limit;
end;

procedure TChecking.MonthEnd;
begin
  if Fee > 0 then
  begin
    Dec(Balance, Fee);
    Journal(Owner, 'fee', -Fee);
  end;
  if Balance < 0 then
  begin
    Dec(Balance, Percent(-Balance, 1.5));
    Journal(Owner, 'overdraft', Balance);
  end;
end;

function TChecking.Kind: string;
begin
  Kind := 'checking';
end;

constructor TStudent.Init(const who: string; opening: TMoney);
begin
  inherited Init(who, opening, Cents(200, 0), 0);
end;

procedure TStudent.MonthEnd;
begin
  if Balance < 0 then inherited MonthEnd;
end;

function TStudent.Kind: string;
begin
  Kind := 'student ' + inherited Kind;
end;

end.
